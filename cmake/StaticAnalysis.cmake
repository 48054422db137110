# Static analysis (preset "analysis"): every target, the fuzz targets too, compiled by clazy
# (clang with Qt's analyser as a plugin) with clang-tidy run beside each compile. A finding of
# either fails the build; the checks are chosen in .clang-tidy and below.
option(VELT_STATIC_ANALYSIS "Build with clazy and clang-tidy; every finding is an error" OFF)
if(VELT_STATIC_ANALYSIS)
  if(NOT CMAKE_CXX_COMPILER MATCHES "clazy$")
    message(FATAL_ERROR "VELT_STATIC_ANALYSIS needs clazy as the compiler (preset \"analysis\")")
  endif()
  # clazy's level1: the level it runs when none is named, the one its authors recommend for
  # every project (level0's checks, which have no false positives, and those with very few).
  # Left out: non-pod-global-static, which its own notes say to run on shared libraries only,
  # where a global's constructor runs at load time for features the program may never use. Ours
  # are static libraries linked whole into one program and its tests, and GoogleTest registers
  # every test through such a global.
  target_compile_options(velt_compile_settings INTERFACE -Werror
    "SHELL:-Xclang -plugin-arg-clazy -Xclang level1,no-non-pod-global-static")

  # Findings in our own headers count; those in Qt's, GoogleTest's or moc's output do not.
  string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" velt_source_regex "${PROJECT_SOURCE_DIR}")
  set(CMAKE_CXX_CLANG_TIDY clang-tidy-14 --quiet
    "--header-filter=^${velt_source_regex}/(src|resources|tests|bench|fuzz|tools)/")
  # moc's output is compiled as one file that includes the others, which is its way, not a
  # fault of ours; the rest of the checks still read our headers through it. The build folder
  # lies inside the source tree (the preset's build/analysis), so this file inherits ours.
  file(WRITE "${CMAKE_BINARY_DIR}/.clang-tidy"
    "# Written by cmake/StaticAnalysis.cmake for the code this build generates.\n"
    "InheritParentConfig: true\n"
    "Checks: '-bugprone-suspicious-include'\n")
endif()
