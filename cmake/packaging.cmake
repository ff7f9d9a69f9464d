# Installing and packaging: on Linux the program in bin/, its man page and
# the README (make install, or the .deb of cpack); for Windows one flat ZIP
# with Vantrimoleks.exe, a Vantrimoleks.cmd that keeps a failure report on
# the screen, and README.txt, all at its top, so that it unpacks straight
# into the folder of the data files.
include(GNUInstallDirs)

if(WIN32)
  install(TARGETS vantrimoleks RUNTIME DESTINATION .)
  install(FILES packaging/Vantrimoleks.cmd DESTINATION .)
  install(FILES packaging/README-Windows.txt DESTINATION . RENAME README.txt)
else()
  install(TARGETS vantrimoleks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The man page with the version in it, compressed as Debian keeps them.
  configure_file(docs/vantrimoleks.1.in vantrimoleks.1 @ONLY)
  add_custom_command(OUTPUT vantrimoleks.1.gz
    COMMAND gzip -9 -n -c vantrimoleks.1 > vantrimoleks.1.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/vantrimoleks.1
    COMMENT "Compressing the man page")
  add_custom_target(man_page ALL DEPENDS vantrimoleks.1.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vantrimoleks.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrimoleks)
endif()

set(CPACK_PACKAGE_NAME vantrimoleks)
set(CPACK_PACKAGE_VENDOR "Vantrimoleks developers")
set(CPACK_PACKAGE_CONTACT "Vantrimoleks developers <developers@vantrimoleks.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Vantrimoleks reads the yearly data files Morvela_<year>_data.xls (TAB-separated text, one\n"
    "header line and one line per hour of the year) and writes one text table of the period,\n"
    "the columns, the delimiter and the missing-value code that the control file\n"
    "Vantrimoleks.ini asks for. It never replaces a file the user has.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGE_FILE_NAME "Vantrimoleks-${PROJECT_VERSION}-windows-x64")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
  # The dependencies are computed from the program, where dpkg-shlibdeps is
  # there to do it (dpkg-dev). The program is linked statically (see
  # VANTRIMOLEKS_STATIC), which measured faster, so it has none.
  find_program(VANTRIMOLEKS_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(VANTRIMOLEKS_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
endif()
include(CPack)
