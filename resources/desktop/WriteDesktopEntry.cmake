# Writes the menu entry at install time, when the prefix is final (cmake --install --prefix),
# with the full path of the installed executable in Exec: a per-user ~/.local/bin is only on the
# PATH after the next login, and only if it existed at that login.
#
# Set by the install rule that includes this file (InstallRules.cmake):
#   velt_desktop_entry_template  the entry with @velt_exec@ in place of the command
#   velt_bindir                  where the executable goes, relative to the prefix or absolute
#   velt_applicationsdir         where the entry goes, relative to the prefix or absolute

foreach(dir IN ITEMS velt_bindir velt_applicationsdir)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()

set(velt_exec "${velt_bindir}/vantor-velt")
if(velt_exec MATCHES "\n")
  message(FATAL_ERROR "A menu entry cannot start a program whose path has a line break: ${velt_exec}")
endif()
# A path of plain characters stands as it is. Any other is quoted whole; inside the quotes
# " ` $ and \ take a backslash, and the entry's string syntax then doubles every backslash.
if(NOT velt_exec MATCHES "^[A-Za-z0-9_./+,:=@-]+$")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" velt_exec "${velt_exec}")
  string(REPLACE "\\" "\\\\" velt_exec "${velt_exec}")
  set(velt_exec "\"${velt_exec}\"")
endif()
# % starts a field code in Exec; a literal one is doubled.
string(REPLACE "%" "%%" velt_exec "${velt_exec}")

get_filename_component(velt_entry_name "${velt_desktop_entry_template}" NAME_WLE)
set(velt_entry "$ENV{DESTDIR}${velt_applicationsdir}/${velt_entry_name}")
message(STATUS "Installing: ${velt_entry}")
configure_file("${velt_desktop_entry_template}" "${velt_entry}" @ONLY)
# Listed with the other installed files, so install_manifest.txt names everything to remove.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${velt_entry}")
