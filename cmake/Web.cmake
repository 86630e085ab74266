# The browser build with Emscripten: what its toolchain lacks or gets wrong, mended here so the
# game's sources stay the same for every build.
include(CheckIncludeFileCXX)

# Older Emscripten libc++ has only <experimental/coroutine>; a stand-in fills the gap.
check_include_file_cxx(coroutine VELMORA_HAS_COROUTINE_HEADER "-std=c++20")
if(NOT VELMORA_HAS_COROUTINE_HEADER)
  add_compile_options("SHELL:-isystem ${PROJECT_SOURCE_DIR}/cmake/compat")
endif()

# The system's JSON package points at /usr/include, which holds the host's C library headers and
# breaks em++: give the web build a folder holding only the JSON headers.
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_path(VELMORA_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(VELMORA_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
  file(COPY ${VELMORA_NLOHMANN_DIR}/nlohmann DESTINATION ${VELMORA_JSON_INCLUDE})
  add_library(nlohmann_json INTERFACE)
  target_include_directories(nlohmann_json SYSTEM INTERFACE ${VELMORA_JSON_INCLUDE})
  add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
endif()

# GoogleTest has no wasm package: build it from the system's sources.
if(VELMORA_TESTS AND NOT TARGET GTest::gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Test programs run in node and read the source tree and system fonts as they are.
add_link_options(-sALLOW_MEMORY_GROWTH=1)
set(VELMORA_NODE_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The whole page is downloaded before its first frame: the game's logic is built for size and
# linked as one unit, while the painting and drawing code, where the frames' time goes, keeps the
# release's speed. (-Os must follow -O3 on the command line: the other order is not -O3.)
function(velmora_web_built_for_size)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Os -flto>)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      # Optimised whole at link time for size too; the speed code is already compiled.
      target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-Oz>)
    endif()
  endforeach()
endfunction()
