# libFuzzer targets (Clang only), built when IRONFORM_FUZZ is on. The top-level CMakeLists.txt
# includes this file after the layers: include(fuzz/fuzz.cmake). fuzz/run.sh builds and runs them.
include_guard(GLOBAL)
option(IRONFORM_FUZZ "Build the libFuzzer targets (Clang only)" OFF)
if(IRONFORM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "IRONFORM_FUZZ needs Clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(TARGET ironform_game)
    add_subdirectory(${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_BINARY_DIR}/fuzz)
  else()
    # Included as the project include (run.sh, while the top-level file does not name this file):
    # the layers do not exist yet, so the targets are made once the top-level file is done.
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
                   CALL include ${CMAKE_SOURCE_DIR}/fuzz/targets.cmake)
  endif()
endif()
