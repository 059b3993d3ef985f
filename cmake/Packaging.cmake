# What `cmake --install` installs and what CPack packs: natively tolvexc with
# its manual page and bash completion, under the usual prefix layout, as a
# Debian package; from the Windows build Tolvex.exe and tolvexc.exe with a
# read-me and the licence, as a zip that needs nothing else (the programs
# link their runtime statically). scripts/package makes both.
include(GNUInstallDirs)

set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tolvex developers")
set(CPACK_STRIP_FILES ON)

# Writes OUTPUT: the project's licence, then the copyright and licence of each
# library built into the programs, as its Debian package states them. Takes
# pairs of arguments: what the library is, and its Debian package.
function(tolvex_licence_text output newline)
  file(READ ${CMAKE_SOURCE_DIR}/LICENSE text)
  while(ARGN)
    list(POP_FRONT ARGN library package)
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
      message(WARNING "${copyright} is missing: the packages cannot be made without ${library}'s licence.")
      return()
    endif()
    file(READ ${copyright} notice)
    string(APPEND text "\n\n-------------------------------------------------------------------------------\n"
                       "${library}, as its Debian package ${package} states it:\n\n${notice}")
  endwhile()
  string(REPLACE "\n" "${newline}" text "${text}")
  file(WRITE ${output} "${text}")
endfunction()

set(cli11 "tolvexc contains CLI11 (command-line parsing)")
string(CONCAT mingw "Both programs contain the mingw-w64 runtime and its POSIX threads library "
       "(libstdc++ and libgcc, also built in, are under the GCC Runtime Library Exception, which asks for no notice)")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Tolvex)
  set(CPACK_PACKAGE_FILE_NAME Tolvex-${PROJECT_VERSION}-win64)
  tolvex_licence_text(${CMAKE_BINARY_DIR}/License.txt "\r\n"
    "${cli11}" libcli11-dev
    "${mingw}" mingw-w64-x86-64-dev)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ReadMe-Windows.txt.in ${CMAKE_BINARY_DIR}/ReadMe.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS Tolvex tolvexc RUNTIME DESTINATION .)
  install(FILES ${CMAKE_BINARY_DIR}/ReadMe.txt ${CMAKE_BINARY_DIR}/License.txt DESTINATION .)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME tolvexc)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # bash-completion loads the completion in new shells; git takes show as
  # the textconv of binary forms.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, git")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tolvex developers")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert form files between their binary form and their text form")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "tolvexc converts the form files of a visual form designer between their\n"
    "binary form (a 16-bit resource entry holding a TPF0 stream) and their text\n"
    "form (indented object ... end blocks): one file, a pipe or a whole source\n"
    "tree at once. It checks that forms come back byte for byte, and shows any\n"
    "form as text, also as git's textconv for readable diffs of binary forms.")
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tolvexc)
  tolvex_licence_text(${CMAKE_BINARY_DIR}/copyright "\n" "${cli11}" libcli11-dev)
  install(TARGETS tolvexc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_BINARY_DIR}/cli/tolvexc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/cli/tolvexc-completion.bash
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME tolvexc)
  install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${doc_dir})
endif()

include(CPack)
