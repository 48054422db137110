# IniFile, one key at a time of an INI file: the tests and the fuzz targets compare the program's
# own section reader and writer with it. The program itself never uses it.
if(NOT TARGET velt_ini_file)
  add_library(velt_ini_file STATIC
    ${CMAKE_CURRENT_LIST_DIR}/IniFile.cpp ${CMAKE_CURRENT_LIST_DIR}/IniFile.h)
  target_include_directories(velt_ini_file PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(velt_ini_file PUBLIC velt_core)
endif()
