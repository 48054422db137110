# The menu entry, the icon and the software-centre metadata, installed beside the executable's
# own rule (top-level CMakeLists.txt, after include(GNUInstallDirs)).

install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.example.VantorVelt.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.example.VantorVelt.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The entry's Exec names the installed executable by its full path, known only once the install
# prefix is (cmake --install --prefix), hence written by a script at install time.
install(CODE "
  set(velt_desktop_entry_template [[${CMAKE_CURRENT_LIST_DIR}/org.example.VantorVelt.desktop.in]])
  set(velt_bindir [[${CMAKE_INSTALL_BINDIR}]])
  set(velt_applicationsdir [[${CMAKE_INSTALL_DATADIR}/applications]])
  include([[${CMAKE_CURRENT_LIST_DIR}/WriteDesktopEntry.cmake]])
")
