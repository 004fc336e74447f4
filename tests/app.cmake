# test_app: the front-end's tests. Tests about the program launch the built ironform, whose path
# they get from IRONFORM_PROGRAM. tests/app/render/ belongs to the renderer's own tests.
file(GLOB app_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/app/*.cpp)
if(app_test_sources AND TARGET ironform_app)
  add_executable(test_app ${app_test_sources})
  target_link_libraries(test_app PRIVATE ironform_app GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_app PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(test_app PRIVATE IRONFORM_PROGRAM="$<TARGET_FILE:ironform>")
  add_dependencies(test_app ironform)
  gtest_discover_tests(test_app DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endif()
include(${CMAKE_SOURCE_DIR}/tests/app/render/tests.cmake)
