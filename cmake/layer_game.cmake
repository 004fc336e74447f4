# The game: one folder per subsystem, every .cpp in them, so that a new component's file pair
# needs no build edit. Folders that do not exist yet contribute nothing.
ironform_glob_sources(game_sources state frontend mission player weapons droids host)
add_library(ironform_game STATIC ${game_sources})
target_include_directories(ironform_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ironform_game PUBLIC ironform_platform)
if(TARGET ironform_packages)
  target_link_libraries(ironform_game PUBLIC ironform_packages)
endif()
