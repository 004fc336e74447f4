# test_app_render: the renderer drawn for real into a hidden GL ES window (under Xvfb, which the
# test command starts where there is no screen).
file(GLOB render_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/app/render/*.cpp)
if(render_test_sources AND TARGET ironform_render)
  # The GL driver and D-Bus keep allocations until exit; the front-end's sanitizer set-up names
  # them for the leak checker.
  add_executable(test_app_render ${render_test_sources} ${CMAKE_SOURCE_DIR}/tests/app/SanitizerSetup.cpp)
  target_link_libraries(test_app_render PRIVATE ironform_render GTest::gtest GTest::gtest_main)
  target_include_directories(test_app_render PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(test_app_render DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endif()
