# GoogleTest for both builds, and one CTest entry per test executable.
#
# Natively the system's GoogleTest is used. The Windows build compiles it
# from Debian's googletest sources with the cross compiler, and runs each
# test executable under Wine inside Xvfb (scripts/wine-run), sharing one
# wineserver that the fixture "wine" starts before the first test and stops
# after the last.

if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(TOLVEX_GTEST_MAIN GTest::gtest_main)
  set(TOLVEX_GTEST GTest::gtest)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR})
  add_test(NAME wine.start COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session start ${CMAKE_BINARY_DIR})
  add_test(NAME wine.stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session stop ${CMAKE_BINARY_DIR})
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
else()
  find_package(GTest REQUIRED)
  set(TOLVEX_GTEST_MAIN GTest::gtest_main)
  set(TOLVEX_GTEST GTest::gtest)
endif()

# tolvex_test(NAME SOURCES... LIBS lib...): one test executable, one CTest entry.
function(tolvex_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${TOLVEX_GTEST_MAIN})
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "TOLVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
endfunction()
