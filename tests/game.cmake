# The game's own components (state/ and mission/), driven through small scenes and the city.
ironform_add_test_suite(test_game DIRS tests/game LIBS ironform_content ironform_game ironform_platform)
