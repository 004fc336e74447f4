# The front-end screens against their real scenes, and whole paths through the game's scenes.
if(TARGET ironform_content)
  ironform_add_test_suite(test_frontend DIRS tests/frontend
                          LIBS ironform_content ironform_game ironform_platform)
  ironform_add_test_suite(test_e2e DIRS tests/e2e LIBS ironform_content ironform_game ironform_platform)
  # The replay of a hand-written path through the real program, when the program is built.
  if(TARGET test_e2e AND TARGET ironform)
    target_compile_definitions(test_e2e PRIVATE IRONFORM_PROGRAM="$<TARGET_FILE:ironform>"
                               IRONFORM_E2E_DIR="${CMAKE_SOURCE_DIR}/tests/e2e"
                               IRONFORM_SCRIPTS_DIR="${CMAKE_SOURCE_DIR}/scripts")
    add_dependencies(test_e2e ironform)
  endif()
endif()
