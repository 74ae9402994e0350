# The browser build (emscripten): the libraries come from a prefix built for WebAssembly by
# tools/web.sh; the header-only ones are the host's own headers. Each imported target here stands in
# for the desktop's package of the same name, so the modules declare the same dependencies.
set(FH_WEB_PREFIX "" CACHE PATH "Where tools/web.sh installed the WebAssembly libraries")
if(NOT EXISTS "${FH_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "FH_WEB_PREFIX (${FH_WEB_PREFIX}) holds no WebAssembly SDL2: run ./tools/web.sh")
endif()

# Only nlohmann/ and glm/ of the host's headers: its C library headers must not shadow emscripten's.
set(fh_host_headers "${CMAKE_BINARY_DIR}/host-include")
foreach(dir nlohmann glm)
  if(NOT EXISTS "${fh_host_headers}/${dir}")
    file(MAKE_DIRECTORY "${fh_host_headers}")
    file(CREATE_LINK "/usr/include/${dir}" "${fh_host_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()

function(fh_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths "")
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND paths "${FH_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                           INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

fh_web_library(Threads::Threads)
fh_web_library(glm::glm INCLUDES "${fh_host_headers}")
fh_web_library(nlohmann_json::nlohmann_json INCLUDES "${fh_host_headers}")
fh_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES "${FH_WEB_PREFIX}/include")
# The web layer speaks through the browser's fetch API in place of libcurl.
fh_web_library(CURL::libcurl OPTIONS "-sFETCH=1")
fh_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image SDL2 INCLUDES "${FH_WEB_PREFIX}/include/SDL2")
fh_web_library(PkgConfig::SDL2 LIBS SDL2_ttf freetype SDL2_image SDL2_mixer SDL2
               INCLUDES "${FH_WEB_PREFIX}/include/SDL2" OPTIONS "-sUSE_WEBGL2=1;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

# web/include stands in for headers this compiler's library lacks (<coroutine>) or names otherwise
# (libepoxy's GL header).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
# Exceptions are caught (the JSON reader throws).
add_compile_options(-fexceptions)
# The coroutine names come from std::experimental here (see web/include/coroutine); the page's
# JavaScript inside EM_ASM names emscripten's `$` helpers; the desktop's transfer handle of the web
# client has no use in the browser's form.
target_compile_options(fh_warnings INTERFACE -Wno-deprecated-experimental-coroutine
                       -Wno-dollar-in-identifier-extension -Wno-unused-private-field)
add_link_options(-fexceptions)
# The level emscripten optimises at, compiling and when it links (where it shrinks the WebAssembly and
# the JavaScript); it comes after the build type's own flags, so it decides.
# -Os: a tenth smaller than -O3 with the same frame in the page (bench/page_bench.py).
set(FH_WEB_OPT "-Os" CACHE STRING "The browser build's optimisation, compiled and linked (-O3, -Os, -Oz)")
add_compile_options("$<$<CONFIG:Release>:${FH_WEB_OPT}>")
add_link_options("$<$<CONFIG:Release>:${FH_WEB_OPT}>")
# The renderer's shaders take the GLES preamble.
add_compile_definitions(FH_GLES=1)

# The program as a page: foresthunt.js, .wasm and .data (the content and the font, preloaded) beside
# the game's own index.html in <build>/web, then the icons, the build's version for the service worker
# and gzip copies for the server (tools/web_site.py).
function(fh_web_program target)
  set(out "${CMAKE_BINARY_DIR}/web")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${out}")
  # SDL's audio resumes the page's audio context on the first gesture; CMake would mangle the `$`
  # of these names on the command line, so they come from a file.
  set(funcs "${CMAKE_BINARY_DIR}/library-funcs.json")
  file(WRITE "${funcs}" "[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
  # The game's font, cut to the letters its own texts and data use (Basic Latin, Latin-1, the common
  # dashes, quotes, ellipsis, bullet and currency signs), with its hinting and kerning table as the
  # desktop draws them; a letter outside the cut (outside text from the sheet or a promotion) draws as
  # the font's empty box. It keeps the desktop font's path, where the game looks for it.
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set(font_cut "${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf")
  find_program(FH_PYFTSUBSET pyftsubset REQUIRED)
  add_custom_command(
    OUTPUT "${font_cut}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/font"
    COMMAND "${FH_PYFTSUBSET}" "${font}" --output-file=${font_cut} --legacy-kern --notdef-outline
            "--name-IDs=*" "--name-languages=*"
            "--unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201A,U+201C-201E,U+2022,U+2026,U+2039-203A,U+20AC,U+2122,U+FFFD"
    DEPENDS "${font}" VERBATIM
    COMMENT "The game's font cut to its letters")
  add_custom_target(${target}_font DEPENDS "${font_cut}")
  add_dependencies(${target} ${target}_font)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${font_cut}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"callMain\"]" -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/content" "SHELL:--preload-file ${font_cut}@${font}"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/pixel_ratio.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pixel_ratio.js")
  # The content is packed at the link: a changed data file links the program again.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content})
  file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/page/*")
  add_custom_target(foresthunt_web ALL
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${page_files} "${out}"
    COMMAND python3 "${CMAKE_SOURCE_DIR}/tools/web_site.py" "${out}"
    DEPENDS ${target} ${page_files} "${CMAKE_SOURCE_DIR}/tools/web_site.py"
    COMMENT "The game's page beside the program")
endfunction()
