# Installing and packaging. On Linux: the program, vantrimoleks-check and
# vantrimoleks-sample-data in bin/, their man pages, and in the documentation folder the README for
# users, the copyright, the changelog and lintian's override (make install,
# or the .deb of cpack). For Windows: one flat ZIP with Vantrimoleks.exe, a
# Vantrimoleks.cmd that shows the check first and keeps a failure report on
# the screen, a Vantrimoleks-summary.cmd that shows the check's figures of
# the data, Vantrimoleks-check.exe, Vantrimoleks-sample-data.exe, README.txt and LICENSE.txt, all at its top,
# so that it unpacks straight into the folder of the data files.
include(GNUInstallDirs)
set(maintainer "Vantrimoleks developers")
set(maintainer_address developers@vantrimoleks.invalid)
set(CPACK_PACKAGE_CONTACT "${maintainer} <${maintainer_address}>")

if(WIN32)
  install(TARGETS vantrimoleks vantrimoleks_check_command sample_data_command
          RUNTIME DESTINATION .)
  install(FILES packaging/Vantrimoleks.cmd packaging/Vantrimoleks-summary.cmd DESTINATION .)
  configure_file(packaging/README-Windows.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
  # LICENSE.txt with CR LF line ends too, which every Windows editor shows.
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)
else()
  install(TARGETS vantrimoleks vantrimoleks_check_command sample_data_command
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrimoleks)

  # gzip -9 -n, as Debian keeps man pages and changelogs.
  function(vantrimoleks_gzip source compressed)
    add_custom_command(OUTPUT ${compressed}
      COMMAND gzip -9 -n -c ${source} > ${compressed}
      DEPENDS ${source}
      COMMENT "Compressing ${compressed}")
  endfunction()

  # The man pages with the version and the release date in them.
  foreach(page vantrimoleks vantrimoleks-check vantrimoleks-sample-data)
    configure_file(docs/${page}.1.in ${page}.1 @ONLY)
    vantrimoleks_gzip(${CMAKE_CURRENT_BINARY_DIR}/${page}.1 ${page}.1.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  # CHANGELOG.md in the form of a Debian changelog, which lintian reads.
  add_custom_command(OUTPUT changelog
    COMMAND awk -v package=vantrimoleks -v "maintainer=${maintainer}"
            -v address=${maintainer_address}
            -f ${PROJECT_SOURCE_DIR}/packaging/debian_changelog.awk
            ${PROJECT_SOURCE_DIR}/CHANGELOG.md > changelog
    DEPENDS CHANGELOG.md packaging/debian_changelog.awk
    COMMENT "Writing the Debian changelog")
  vantrimoleks_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog changelog.gz)
  add_custom_target(compressed_documents ALL
    DEPENDS vantrimoleks.1.gz vantrimoleks-check.1.gz vantrimoleks-sample-data.1.gz changelog.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc})

  # The README without what only a builder of the sources needs: the parts
  # between "<!-- sources only -->" and "<!-- /sources only -->".
  file(READ README.md readme)
  set(end_marker "<!-- /sources only -->\n")
  string(LENGTH "${end_marker}" end_marker_length)
  set(installed "")
  while(TRUE)
    string(FIND "${readme}" "<!-- sources only -->" begin)
    if(begin EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${readme}" 0 ${begin} kept)
    string(APPEND installed "${kept}")
    string(FIND "${readme}" "${end_marker}" end)
    math(EXPR end "${end} + ${end_marker_length}")
    string(SUBSTRING "${readme}" ${end} -1 readme)
  endwhile()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/README.md "${installed}${readme}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS README.md)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.md DESTINATION ${doc})
  install(FILES packaging/copyright DESTINATION ${doc})
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME vantrimoleks)
endif()

set(CPACK_PACKAGE_NAME vantrimoleks)
set(CPACK_PACKAGE_VENDOR "Vantrimoleks developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of the extended description stay under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Vantrimoleks reads the yearly data files Morvela_<year>_data.xls\n"
    "(TAB-separated text, one header line and one line per hour of the year)\n"
    "and writes one text table of the period, the columns, the delimiter and\n"
    "the missing-value code that the control file Vantrimoleks.ini asks for.\n"
    "It never replaces a file the user has. vantrimoleks-check shows what a\n"
    "run would do and warns of typos in the control file first;\n"
    "vantrimoleks-sample-data writes sample data files to try it on.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # The ZIP's name says the processor it runs on.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CPACK_PACKAGE_FILE_NAME "Vantrimoleks-${PROJECT_VERSION}-windows-x86")
  else()
    set(CPACK_PACKAGE_FILE_NAME "Vantrimoleks-${PROJECT_VERSION}-windows-x64")
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
  # CPack names the build machine's architecture; a cross build's toolchain
  # file names the target's (arm64, armhf).
  if(VANTRIMOLEKS_DEBIAN_ARCHITECTURE)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VANTRIMOLEKS_DEBIAN_ARCHITECTURE})
  endif()
  # The dependencies are computed from the programs, where dpkg-shlibdeps is
  # there to do it (dpkg-dev). They are linked statically (see
  # VANTRIMOLEKS_STATIC), which measured faster, so they have none.
  find_program(VANTRIMOLEKS_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(VANTRIMOLEKS_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
endif()
include(CPack)
