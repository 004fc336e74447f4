# The authored content: every scene and template as the game builds them.
if(TARGET ironform_content)
  ironform_add_test_suite(test_content DIRS tests/content
                          LIBS ironform_content ironform_game ironform_platform)
endif()
