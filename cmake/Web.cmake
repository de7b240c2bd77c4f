# The web build (emscripten): the libraries come from the prefix scripts/web-deps builds, as
# imported targets under the names the desktop's find_package calls give, so the rest of the
# build files link them the same way. The tools that make the assets run on the build machine:
# the web build packages the assets folder of a desktop build (TALLOWFEN_WEB_ASSETS).

set(TALLOWFEN_WEB_DEPS "" CACHE PATH "Prefix of the web dependencies (scripts/web-deps)")
set(TALLOWFEN_WEB_ASSETS "" CACHE PATH "Assets folder of a desktop build, packaged into the page")
if(NOT EXISTS "${TALLOWFEN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TALLOWFEN_WEB_DEPS (\"${TALLOWFEN_WEB_DEPS}\") holds no web libraries: run scripts/web")
endif()
if(NOT EXISTS "${TALLOWFEN_WEB_ASSETS}/prefab")
  message(FATAL_ERROR "TALLOWFEN_WEB_ASSETS (\"${TALLOWFEN_WEB_ASSETS}\") is not an assets folder: run scripts/web")
endif()

set(_web_include "${TALLOWFEN_WEB_DEPS}/include")
set(_web_lib "${TALLOWFEN_WEB_DEPS}/lib")

# Coroutines' symmetric transfer is a tail call; C++ exceptions as WebAssembly exceptions.
set(TALLOWFEN_WEB_FLAGS -mtail-call -fwasm-exceptions)
add_compile_options(${TALLOWFEN_WEB_FLAGS})
# The web compiler's coroutines are still the experimental ones (Coroutine.h), which it warns of.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(${TALLOWFEN_WEB_FLAGS})

function(_tallowfen_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(_libs "")
  foreach(lib IN LISTS ARGN)
    list(APPEND _libs "${_web_lib}/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_web_include}"
                                           INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()

_tallowfen_web_target(SQLite::SQLite3 sqlite3)
_tallowfen_web_target(fmt::fmt fmt)
_tallowfen_web_target(LibLZMA::LibLZMA lzma)
_tallowfen_web_target(ZLIB::ZLIB z)
_tallowfen_web_target(PkgConfig::VORBISFILE vorbisfile vorbis ogg)
_tallowfen_web_target(nlohmann_json::nlohmann_json)
_tallowfen_web_target(CLI11::CLI11)
_tallowfen_web_target(glm::glm)
# The browser's fetch stands in for libcurl, and a tab has no threads.
_tallowfen_web_target(CURL::libcurl)
_tallowfen_web_target(Threads::Threads)
_tallowfen_web_target(PkgConfig::SDL2 SDL2_mixer SDL2_ttf SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${_web_include}/SDL2")
_tallowfen_web_target(PkgConfig::GLYPHS harfbuzz freetype)
set_property(TARGET PkgConfig::GLYPHS APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             "${_web_include}/harfbuzz" "${_web_include}/freetype2")
# The browser provides GL (WebGL 2); the page brings its fonts (no fontconfig).
_tallowfen_web_target(PkgConfig::EPOXY)
_tallowfen_web_target(PkgConfig::FONTCONFIG)

# The program for the page (web/index.html): the wasm, its loader index.js and the packaged
# assets index.data, written by the link.
function(tallowfen_web_program target)
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"callMain\"]"
    "-sEXPORTED_FUNCTIONS=[\"_main\"]"
    # SDL's audio calls back into the game through dynCall (named in a file: "$" is the shell's).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
    "--preload-file" "${TALLOWFEN_WEB_ASSETS}@/assets")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" OUTPUT_NAME "index")
endfunction()
