# The Debian package: `cpack -G DEB` in the build folder (or
# `cmake --build build --target package`) makes talbrix_<version>_amd64.deb
# of everything the project installs — the programs, their manual pages,
# the icons and desktop entries, the browser page, the changelog and the
# copyright file. A program is in it by its own install(TARGETS …) line
# (app/, tools/; a new program adds one there, and a manual page here). The messages of
# talbrix-cli are compiled into it; Qt's own Chinese texts (the OK button,
# the context menus) come from qt6-translations-l10n. lintian finds nothing
# to report on it (tests/package/).
#   sudo apt install ./talbrix_<version>_amd64.deb

set(TALBRIX_MAINTAINER "Talbrix developers <developers@talbrix.invalid>" CACHE STRING
    "The package's maintainer, with an address")
set(TALBRIX_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
include(GNUInstallDirs)
set(TALBRIX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/talbrix)

# The changelog's latest entry is this version: one place says it.
file(STRINGS ${TALBRIX_PACKAGING}/changelog TALBRIX_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT TALBRIX_CHANGELOG_TOP MATCHES "^talbrix \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${TALBRIX_CHANGELOG_TOP}'; "
                      "its latest entry must be version ${PROJECT_VERSION}")
endif()

# Files compressed as Debian ships them: gzip -9 without a name or a time
# stamp, so that the package's bytes do not depend on the build's.
find_program(TALBRIX_GZIP gzip REQUIRED)
find_program(TALBRIX_HELP2MAN help2man REQUIRED)
set(TALBRIX_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
function(talbrix_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${TALBRIX_GZIP} -9n -c ${source} > ${target}
    DEPENDS ${source} VERBATIM)
endfunction()

# The manual pages: talbrix-cli's from its help (help2man), with a section
# per subcommand; the windows' written by hand.
set(TALBRIX_CLI_SECTIONS ${TALBRIX_PACKAGE_FILES}/talbrix-cli-sections.h2m)
add_custom_command(OUTPUT ${TALBRIX_CLI_SECTIONS}
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:talbrix-cli> -DOUT=${TALBRIX_CLI_SECTIONS}
          -P ${PROJECT_SOURCE_DIR}/cmake/CliManPageSections.cmake
  DEPENDS talbrix-cli ${PROJECT_SOURCE_DIR}/cmake/CliManPageSections.cmake VERBATIM)
add_custom_command(OUTPUT ${TALBRIX_PACKAGE_FILES}/talbrix-cli.1
  COMMAND ${CMAKE_COMMAND} -E env LANG=C LC_ALL=C
          ${TALBRIX_HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
          "--name=road traffic noise prediction over CSV tables"
          --include=${TALBRIX_CLI_SECTIONS} --output=${TALBRIX_PACKAGE_FILES}/talbrix-cli.1
          $<TARGET_FILE:talbrix-cli>
  DEPENDS talbrix-cli ${TALBRIX_CLI_SECTIONS} VERBATIM)
set(TALBRIX_PACKAGE_OUTPUTS)
foreach(page talbrix talbrix-assess)
  configure_file(${TALBRIX_PACKAGING}/${page}.1.in ${TALBRIX_PACKAGE_FILES}/${page}.1 @ONLY)
endforeach()
foreach(page talbrix talbrix-assess talbrix-cli)
  talbrix_gzip(${TALBRIX_PACKAGE_FILES}/${page}.1 ${TALBRIX_PACKAGE_FILES}/${page}.1.gz)
  list(APPEND TALBRIX_PACKAGE_OUTPUTS ${TALBRIX_PACKAGE_FILES}/${page}.1.gz)
endforeach()
talbrix_gzip(${TALBRIX_PACKAGING}/changelog ${TALBRIX_PACKAGE_FILES}/changelog.gz)
list(APPEND TALBRIX_PACKAGE_OUTPUTS ${TALBRIX_PACKAGE_FILES}/changelog.gz)
add_custom_target(talbrix_package_files ALL DEPENDS ${TALBRIX_PACKAGE_OUTPUTS})

install(FILES ${TALBRIX_PACKAGE_FILES}/talbrix.1.gz ${TALBRIX_PACKAGE_FILES}/talbrix-assess.1.gz
              ${TALBRIX_PACKAGE_FILES}/talbrix-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TALBRIX_PACKAGE_FILES}/changelog.gz ${TALBRIX_PACKAGING}/copyright
        DESTINATION ${TALBRIX_DOC_DIR})
# The compiler's .comment and .note sections serve no one in a package
# (Debian's own builds strip them too); the install rules of app/ and
# tools/ have run when this one runs.
install(CODE "
  foreach(program talbrix talbrix-assess talbrix-cli)
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${program}\")
    if(CMAKE_INSTALL_DO_STRIP AND EXISTS \"\${file}\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              --remove-section=.note \"\${file}\" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"objcopy could not strip \${file}\")
      endif()
    endif()
  endforeach()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talbrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Talbrix")
set(CPACK_PACKAGE_CONTACT "${TALBRIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Road traffic noise prediction for environmental impact assessments")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Predicts the hourly equivalent A-weighted level of road traffic noise at a\n"
  "receiver with the national highway traffic noise model (JTG B03-2006), in a\n"
  "window (talbrix) and over CSV tables (talbrix-cli): profiles against\n"
  "distance, compliance distances, receptor tables by floor and year, barrier\n"
  "design, noise maps and Excel workbooks. The assessment workbench\n"
  "(talbrix-assess) holds the whole road-noise chapter of a report in one\n"
  "project file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # talbrix_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALBRIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link (Qt 6, libxlsxwriter, the C++ runtime),
# found by dpkg-shlibdeps; then what no library names: the CJK faces the
# window's labels are laid out for, and Qt's translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-wqy-zenhei, qt6-translations-l10n")

# The browser page (the calculator in one HTML file, for desks without the
# programs), when ./dev has built it: /usr/share/talbrix/talbrix.html.
install(FILES ${TALBRIX_WEB_PAGE} DESTINATION share/talbrix OPTIONAL)

include(CPack)
