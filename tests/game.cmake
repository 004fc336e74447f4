# The game's own components, one test program per game folder (tests/mission/, tests/player/,
# ...), driven through small scenes and the city. The front end's and the host's tests have their
# own files; a folder with no tests yet adds no program.
foreach(folder state mission player weapons droids)
  ironform_add_test_suite(test_${folder} DIRS tests/${folder}
                          LIBS ironform_content ironform_game ironform_platform)
endforeach()
