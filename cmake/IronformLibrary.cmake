# ironform_glob_sources(<out-var> <dir>...): every .cpp below the given folders, so that a new
# file pair in a subsystem folder needs no build edit.
function(ironform_glob_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# ironform_add_test_suite(<name> DIRS <dir>... LIBS <lib>...): one GoogleTest program per
# subsystem, its cases discovered by CTest.
function(ironform_add_test_suite name)
  cmake_parse_arguments(arg "" "" "DIRS;LIBS" ${ARGN})
  ironform_glob_sources(sources ${arg_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
