# Installs the program into a scratch prefix, copies the tree somewhere else, removes the original, and
# runs the copy: headless with a trace (the game data comes from the copied assets) and drawing a
# screenshot on the offscreen driver (the text comes from the copied fonts). The installed program must
# not name the build machine's resource folders.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -P InstallTest.cmake
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

# Stops the test, leaving nothing behind outside the build tree.
function(fail message)
  if(copy)
    file(REMOVE_RECURSE ${copy})
  endif()
  message(FATAL_ERROR "${message}")
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    fail("failed (${code}): ${ARGN}\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
# Outside the build tree, as another machine's folder would be.
if(DEFINED ENV{TMPDIR})
  set(temp $ENV{TMPDIR})
else()
  set(temp /tmp)
endif()
string(RANDOM LENGTH 8 tag)
set(copy ${temp}/bulwark-installed-${tag})
file(COPY ${WORK_DIR}/prefix/ DESTINATION ${copy})
file(REMOVE_RECURSE ${WORK_DIR}/prefix)
set(program ${copy}/bin/bulwark)

# (Debug information may name the sources; the folders the program reads from must not be named.)
foreach(folder ${SOURCE_DIR}/assets ${BUILD_DIR}/share ${BUILD_DIR}/fonts)
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${folder}")
  file(STRINGS ${program} named REGEX "${pattern}")
  if(named)
    fail("the installed program names the build machine's ${folder}: ${named}")
  endif()
endforeach()

run(${program} --headless --frames 60 --seed 1 --trace ${WORK_DIR}/trace.jsonl --data-dir ${WORK_DIR}/data)
file(READ ${WORK_DIR}/trace.jsonl trace)
if(NOT trace MATCHES "\"phase\":\"Prepare\"")
  fail("the copied program did not start a level:\n${trace}")
endif()

run(${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0
    ${program} --screenshot ${WORK_DIR}/shot.png --frames 3 --data-dir ${WORK_DIR}/data)
if(output MATCHES "font" OR NOT EXISTS ${WORK_DIR}/shot.png)
  fail("the copied program drew no screenshot, or missed its fonts:\n${output}")
endif()

file(GLOB_RECURSE files ${copy}/*)
set(bytes 0)
foreach(f ${files})
  file(SIZE ${f} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
message(STATUS "installed tree: ${bytes} bytes")
file(REMOVE_RECURSE ${WORK_DIR} ${copy})
