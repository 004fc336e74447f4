# The host bridge tests run against a real Java VM embedded from the JDK, with the recording host
# activity on its class path. Without a JDK they cannot run, and say so as a failing test.
if(TARGET ironform_jni AND TARGET ironform_game)
  ironform_glob_sources(host_test_sources tests/host)
  add_executable(test_host ${host_test_sources})
  target_include_directories(test_host PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(test_host PRIVATE ironform_game ironform_jni
                        GTest::gtest GTest::gmock GTest::gtest_main)
  get_target_property(player_jar ironform_java JAR_FILE)
  get_target_property(test_host_jar ironform_java_test JAR_FILE)
  target_compile_definitions(test_host PRIVATE
    IRONFORM_TEST_CLASSPATH="${player_jar}:${test_host_jar}")
  add_dependencies(test_host ironform_java ironform_java_test)
  gtest_discover_tests(test_host DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/host/lsan.supp")
else()
  # Fails, so that a build without a JDK does not pass with its bridge untested.
  add_test(NAME host_bridge_needs_a_jdk COMMAND ${CMAKE_COMMAND} -E false)
endif()
