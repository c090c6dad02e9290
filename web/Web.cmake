# The browser build (emscripten; scripts/web.sh configures it with the libraries' sysroot). Included by
# the top CMakeLists.txt before any target: it puts the toolchain shims first on the include path and
# gives the page's own file paths, then, once every folder is read, turns the program into the page
# (index page, packed game files, the browser's main loop and store), and the page into the folder a
# server serves (target bulwark_web: BULWARK_WEB_OUT, by default build/web of the checkout).

# The page runs the program only: tests and benchmarks stay native.
set(BULWARK_TESTS OFF)
set(BULWARK_BENCH OFF)

# What this toolchain's C++ library lacks (<coroutine> in std, floating-point <charconv>).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
# The game and its JSON reader catch exceptions; emscripten only throws them unless told otherwise.
add_compile_options(-fexceptions)
# The shims use the experimental coroutine names on purpose.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

# The packed files are mounted where the program looks for them: <program folder>/../share/bulwark, the
# program standing at /bin in the page's file system (engine/res/ShareFolder.cpp).

set(BULWARK_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(BULWARK_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "The page's folder, as served")

function(bulwark_web_page)
  set(web ${BULWARK_WEB_DIR})
  set(fonts ${CMAKE_BINARY_DIR}/web-fonts)
  target_sources(bulwark PRIVATE ${CMAKE_SOURCE_DIR}/app/BrowserFrames.cpp)
  # Handing the loop to the browser throws past main() and RunWindowed() without unwinding them: their
  # objects live on for the frames. A caller built with exception support would catch that throw on its
  # way, reset the stack to its own frame and so free what the frames still use; these files are
  # therefore built without it (a try there does not compile, which is the point).
  set_source_files_properties(${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/RunWindowed.cpp
    ${CMAKE_SOURCE_DIR}/app/BrowserFrames.cpp DIRECTORY ${CMAKE_SOURCE_DIR}/app
    PROPERTIES COMPILE_OPTIONS -fno-exceptions)
  # bulwark.html (scripts/web.sh names it index.html), .js, .wasm and .data.
  set_target_properties(bulwark PROPERTIES SUFFIX .html)

  # The Latin face as it is; the Chinese face cut to the characters of every text the game has now.
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/game/*.cpp
    ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/engine/*.cpp)
  find_program(BULWARK_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  add_custom_command(OUTPUT ${fonts}/wqy-microhei.ttc ${fonts}/Comfortaa-Bold.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts}
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf ${fonts}/
    COMMAND ${BULWARK_FONTTOOLS_PYTHON} ${web}/subset_font.py /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
      ${fonts}/wqy-microhei.ttc ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/engine
    DEPENDS ${texts} ${web}/subset_font.py
    COMMENT "Fonts for the page (the Chinese face cut to the game's texts)")
  add_custom_target(bulwark_web_fonts DEPENDS ${fonts}/wqy-microhei.ttc ${fonts}/Comfortaa-Bold.ttf)
  add_dependencies(bulwark bulwark_web_fonts)

  # The packed files are made at link time: a changed asset, font or page file must link again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET bulwark APPEND PROPERTY LINK_DEPENDS ${assets} ${fonts}/wqy-microhei.ttc
    ${web}/shell.html ${web}/pre.js ${web}/library_funcs.txt)

  target_link_options(bulwark PRIVATE
    # WebGL 2 runs the renderer's OpenGL ES 3.0 shaders.
    -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    # SDL's audio wants two JavaScript helpers that nothing else pulls in (named in a file: their names
    # start with '$', which does not survive the build tool's quoting).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.txt
    # The page reads the trace and the store through the file system and a few exported calls.
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap
    -sENVIRONMENT=web
    --shell-file ${web}/shell.html --pre-js ${web}/pre.js
    # The HTML minifier of this emscripten crashes at -O2.
    -sMINIFY_HTML=0
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/share/bulwark/assets"
    "SHELL:--preload-file ${fonts}@/share/bulwark/fonts")

  # The folder a server serves: hashed names, compressed copies, icons, manifest and service worker. Made
  # only when the program or the page's sources changed: a build with nothing new does nothing here.
  set(logo ${CMAKE_SOURCE_DIR}/assets/Loading/img_logo.png)
  add_custom_command(OUTPUT ${BULWARK_WEB_OUT}/files.json
    COMMAND ${BULWARK_FONTTOOLS_PYTHON} ${web}/package.py --program $<TARGET_FILE_DIR:bulwark> --web ${web}
      --logo ${logo} --font ${fonts}/Comfortaa-Bold.ttf --out ${BULWARK_WEB_OUT}
    DEPENDS bulwark $<TARGET_FILE:bulwark> ${web}/package.py ${web}/sw.js ${logo} ${fonts}/Comfortaa-Bold.ttf
    COMMENT "The page's folder ${BULWARK_WEB_OUT}"
    VERBATIM)
  add_custom_target(bulwark_web ALL DEPENDS ${BULWARK_WEB_OUT}/files.json)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL bulwark_web_page)
