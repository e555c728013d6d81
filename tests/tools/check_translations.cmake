# Checks the translations of talbrix-cli's messages:
#   cmake -DLUPDATE=… -DTS=… -DWORK=… -DSOURCES=a.cpp;… -DOPTIONS=… -P check_translations.cmake
# Fails when the .ts file has a message without its translation, or when
# lupdate run over the sources finds a message the file lacks (a new Tr()
# that nobody translated) or one it no longer needs.

function(fail_on_marks file what)
  file(READ "${file}" content)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\""
         marked "${content}")
  if(marked)
    list(LENGTH marked count)
    string(REPLACE ";" "\n" listed "${marked}")
    message(FATAL_ERROR "${count} ${what}:\n${listed}")
  endif()
endfunction()

fail_on_marks("${TS}" "messages of ${TS} are not translated, or no longer used")

file(MAKE_DIRECTORY "${WORK}")
set(copy "${WORK}/talbrix-cli_check.ts")
file(COPY_FILE "${TS}" "${copy}")
execute_process(
  COMMAND "${LUPDATE}" ${OPTIONS} ${SOURCES} -ts "${copy}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
message(STATUS "${output}")
fail_on_marks("${copy}"
  "messages in the sources are missing from ${TS} or gone from the sources; run\n"
  "  cmake --build build --target talbrix_messages_lupdate\nand translate them")
