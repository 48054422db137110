# The Debian package: cpack -G DEB in a build folder (the release one: build/release) makes
# vantor-velt_<version>_<arch>.deb from the install rules above it, with the documents Debian
# asks of every package. Included by the top-level CMakeLists.txt after the install rules.

set(velt_package vantor-velt)
set(velt_docdir ${CMAKE_INSTALL_DATADIR}/doc/${velt_package})

# The newest release in the changelog and in the software-centre metadata must be the version
# the build stamps into the executable's version block, or the package would tell another story
# than the about box.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog.in velt_changelog_top LIMIT_COUNT 1)
file(READ ${PROJECT_SOURCE_DIR}/resources/desktop/org.example.VantorVelt.metainfo.xml velt_metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" velt_metainfo_release "${velt_metainfo}")
set(velt_metainfo_release "${CMAKE_MATCH_1}")
if(NOT velt_changelog_top MATCHES "^${velt_package} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in does not start with version ${PROJECT_VERSION}: "
                      "${velt_changelog_top}")
endif()
if(NOT velt_metainfo_release STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest release in the metainfo is '${velt_metainfo_release}', "
                      "the project's version ${PROJECT_VERSION}")
endif()

# Debian wants the changelog and the manual page compressed, without a time stamp in the gzip
# header, so that the same sources give the same package.
function(velt_gzipped_copy template out)
  get_filename_component(name ${out} NAME_WLE)
  configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name} @ONLY)
  execute_process(
    COMMAND gzip --best --no-name --stdout ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}
    OUTPUT_FILE ${out}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
velt_gzipped_copy(${CMAKE_CURRENT_LIST_DIR}/changelog.in
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
velt_gzipped_copy(${CMAKE_CURRENT_LIST_DIR}/vantor-velt.1.in
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/vantor-velt.1.gz)
velt_gzipped_copy(${CMAKE_CURRENT_LIST_DIR}/vantor-velt-plan.1.in
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/vantor-velt-plan.1.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${velt_docdir})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/vantor-velt.1.gz
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/vantor-velt-plan.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${velt_package})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vantor Velt developers")
set(CPACK_PACKAGE_CONTACT "Vantor Velt developers <${VELT_CONTACT_MAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELT_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bitrate calculator for video encoding")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the executable (dpkg-shlibdeps); the rest is read at run time: the
# fonts registered at start (src/app/WindowsFonts_unix.cpp) and the MIME database whose comments the
# about box shows. The fonts that stand in for the ones the windows ask for are welcome, not
# needed; so is Qt's Wayland plugin, without which a session with no X server (DISPLAY unset)
# cannot show the program, while every X11 and XWayland session does without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue, fonts-dejavu-core, qt6-wayland")

include(CPack)
