# Writes the sections help2man adds to talbrix-cli's manual page: one
# subsection per subcommand holding its --help text, so that the page
# documents every column, option and exit status the tool's help does.
#   cmake -DCLI=path/to/talbrix-cli -DOUT=sections.h2m -P CliManPageSections.cmake
# The subcommands are those the general help lists.

set(ENV{LANG} C)
set(ENV{LC_ALL} C)
execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE general RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed")
endif()

# "  run         run the prediction ..." under "Subcommands:".
string(REGEX MATCH "Subcommands:\n(  [a-z]+ [^\n]*\n)+" listed "${general}")
string(REGEX MATCHALL "\n  ([a-z]+) " names "${listed}")

# Roff that shows `text` line for line: backslashes written as \e, and a
# line that starts with a dot or an apostrophe guarded by \&.
function(as_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "\n${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Both usages of the general help (help2man takes only the first), and the
# rest of it as the description.
string(REGEX REPLACE "^Usage:[^\n]*\n[^\n]*\n\n" "" described "${general}")
as_roff("${described}" described)
string(CONCAT page
  "[=SYNOPSIS]\n\\fBtalbrix\\-cli\\fR \\fISUBCOMMAND\\fR [\\fIARGUMENTS\\fR]\n.br\n"
  "\\fBtalbrix\\-cli help\\fR [\\fISUBCOMMAND\\fR]\n\n"
  "[=DESCRIPTION]\n.nf${described}\n.fi\n\n[SUBCOMMANDS]\n")
foreach(entry IN LISTS names)
  string(STRIP "${entry}" name)
  execute_process(COMMAND "${CLI}" ${name} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLI} ${name} --help failed")
  endif()
  as_roff("${help}" help)
  string(APPEND page ".SS ${name}\n.nf${help}\n.fi\n")
endforeach()
file(WRITE "${OUT}" "${page}")
