# The browser build (configured with emcmake): the libraries come from the cache that
# scripts/web/deps.sh builds from Debian's sources (QUAZZIMO_WEB_DEPS), under the same
# target names the desktop build gets from pkg-config and CMake packages, so the engine,
# game and host lists are shared. nlohmann_json is header-only and taken from the system.
set(QUAZZIMO_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
    "Prefix of the Emscripten-built libraries")
set(web_prefix "${QUAZZIMO_WEB_DEPS}")
if(NOT EXISTS "${web_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${web_prefix}: run scripts/web/deps.sh first")
endif()

# emcc's JavaScript steps run on node, which must see Debian's node modules even when the
# installed node is not Debian's.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

# Exceptions are caught in a few places (JSON, files), so they are on everywhere.
add_compile_options(-fexceptions)
# Floating-point from_chars/to_chars, which this Emscripten's C++ library lacks.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web/charconv_float.hpp")
add_link_options(-fexceptions)

function(quazzimo_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  list(TRANSFORM arg_INCLUDES PREPEND "${web_prefix}/include")
  list(TRANSFORM arg_LIBS PREPEND "${web_prefix}/lib/")
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${arg_LIBS}")
endfunction()

quazzimo_web_library(PNG::PNG INCLUDES /. LIBS libpng16.a libz.a)
quazzimo_web_library(PkgConfig::SDL2 INCLUDES /SDL2 /.
  LIBS libSDL2_ttf.a libSDL2_image.a libSDL2_mixer.a libSDL2.a libfreetype.a libpng16.a libz.a)
quazzimo_web_library(PkgConfig::MPG123 INCLUDES /. LIBS libmpg123.a)
quazzimo_web_library(pugixml::pugixml INCLUDES /. LIBS libpugixml.a)

# The JSON headers are the system's; only their folder is put on the include path, so
# that no other system header can stand in for Emscripten's.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/json-include")
file(CREATE_LINK /usr/include/nlohmann "${CMAKE_BINARY_DIR}/json-include/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/json-include")
