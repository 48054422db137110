# One INTERFACE target carries the compile settings every target of the project shares.
add_library(velt_compile_settings INTERFACE)
target_compile_features(velt_compile_settings INTERFACE cxx_std_20)
target_compile_options(velt_compile_settings INTERFACE -Wall -Wextra -pedantic)
target_compile_definitions(velt_compile_settings INTERFACE
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

# Warnings are errors where nobody can look at them later: in CI.
if(DEFINED ENV{CI})
  target_compile_options(velt_compile_settings INTERFACE -Werror)
endif()

option(VELT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELT_SANITIZE)
  target_compile_options(velt_compile_settings INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velt_compile_settings INTERFACE -fsanitize=address,undefined)
endif()

# Coverage-guided fuzzing of the file readers (fuzz/). The library code carries libFuzzer's
# coverage hooks and the sanitizers that turn a silent fault into a crash the fuzzer reports;
# only the fuzz targets link libFuzzer's own main.
option(VELT_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)
if(VELT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELT_FUZZ needs clang: configure with CXX=clang++ (preset \"fuzz\")")
  endif()
  target_compile_options(velt_compile_settings INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(velt_compile_settings INTERFACE -fsanitize=address,undefined)
endif()
