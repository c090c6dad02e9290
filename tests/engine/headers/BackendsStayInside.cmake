# The engine's services keep their backends to themselves: no engine header that code outside its folder
# includes names an SDL, OpenGL, EGL, Bullet or SQLite header or type, so the game, the program and the
# tests never build against a backend through the engine. A header that does hold backend types (the
# backend's own code, shared by the .cpp files of one service) is private to its folder: only that
# folder's .cpp files include it.
#
#   cmake -DSOURCE_DIR=<the checkout> -P BackendsStayInside.cmake

set(backend_include "#include[ \t]*<(SDL2/|SDL[._]|GL/|GLES[0-9]*/|EGL/|KHR/|bullet/|btBullet|Bullet[A-Z]|LinearMath/|sqlite3)[^>]*>")
set(word "[^A-Za-z0-9_]")
set(backend_type
  "${word}(SDL_[A-Za-z]+|GL(uint|int|enum|float|sizei|boolean|bitfield|char|sync|double|ubyte)|PFNGL[A-Z0-9_]+|bt[A-Z][A-Za-z0-9]+|sqlite3(_[a-z_]+)?|EGL[A-Z][A-Za-z]+)${word}")

# The code as the compiler sees it, comments left out (comments may well name the backend they hide).
function(code_of file out)
  file(READ ${file} text)
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  set(${out} " ${text} " PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/engine/*.h)
set(includers)
foreach(tree engine game app tests bench tools)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${tree}/*.h ${SOURCE_DIR}/${tree}/*.cpp)
  list(APPEND includers ${found})
endforeach()

set(faults 0)
set(private)
foreach(header ${headers})
  code_of(${SOURCE_DIR}/${header} code)
  string(REGEX MATCH "${backend_include}" included "${code}")
  string(REGEX MATCH "${backend_type}" named "${code}")
  if(NOT included AND NOT named)
    continue()
  endif()
  if(included)
    string(REGEX REPLACE "^#include[ \t]*" "" shown "${included}")
  else()
    string(REGEX REPLACE "^[^A-Za-z]|[^A-Za-z0-9_]$" "" shown "${named}")
  endif()
  get_filename_component(folder ${header} DIRECTORY)
  list(APPEND private ${header})
  foreach(file ${includers})
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "#include[ \t]*\"${header}\"")
    if(NOT lines)
      continue()
    endif()
    get_filename_component(from ${file} DIRECTORY)
    if(NOT from STREQUAL folder OR NOT file MATCHES "\\.cpp$")
      message("${header} shows ${shown} to ${file}: keep the backend in ${folder}'s .cpp files (a pImpl)")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(JOIN private ", " private)
message("backend code private to its folder: ${private}")
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes of an engine header show a backend outside its folder")
endif()
