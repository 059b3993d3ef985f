# Each module's headers are reached as "module/Name.h" through an include root
# of its own in the build tree, a folder that holds only a link to that
# module's folder. A target sees the roots of the modules it links and no
# others, so a lower layer that includes a higher one fails to compile.

# tolvex_include_root(VARIABLE FOLDER): makes the root of FOLDER (a folder of
# the source tree) and sets VARIABLE to it.
function(tolvex_include_root variable folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(${variable} ${root} PARENT_SCOPE)
endfunction()
