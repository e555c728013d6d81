# The Debian package: `cpack -G DEB` in the build folder (or
# `cmake --build build --target package`) makes talbrix_<version>_amd64.deb
# of everything the project installs — the programs, the icon, the
# desktop entry and the browser page. A program is in it by its own install(TARGETS …) line
# (app/, tools/; a new program adds one there). The messages of talbrix-cli
# are compiled into it; Qt's own Chinese texts (the OK button, the context
# menus) come from qt6-translations-l10n.
#   sudo apt install ./talbrix_<version>_amd64.deb

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talbrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Talbrix")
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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Talbrix developers")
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
