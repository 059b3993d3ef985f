# The one version of Tolvex and tolvexc is the project's version. This writes
# it into a header that both programs take from the target tolvex_version:
# TOLVEX_VERSION ("1.0.0", as tolvexc --version and the package names show
# it) and TOLVEX_VERSION_SHORT ("1.00", as Tolvex's version box shows it: the
# minor number in two digits, then the patch number when it is not 0).
string(LENGTH "${PROJECT_VERSION_MINOR}" minor_digits)
if(minor_digits LESS 2)
  set(TOLVEX_VERSION_SHORT "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
  set(TOLVEX_VERSION_SHORT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()
if(NOT PROJECT_VERSION_PATCH EQUAL 0)
  string(APPEND TOLVEX_VERSION_SHORT ".${PROJECT_VERSION_PATCH}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/TolvexVersion.h.in ${CMAKE_BINARY_DIR}/generated/TolvexVersion.h @ONLY)
add_library(tolvex_version INTERFACE)
target_include_directories(tolvex_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
