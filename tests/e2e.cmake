# The front-end screens against their real scenes, and whole paths through the game's scenes.
if(TARGET ironform_content)
  ironform_add_test_suite(test_frontend DIRS tests/frontend
                          LIBS ironform_content ironform_game ironform_platform)
  ironform_add_test_suite(test_e2e DIRS tests/e2e LIBS ironform_content ironform_game ironform_platform)
endif()
