# The game's content: every scene and template, written as code.
ironform_glob_sources(content_sources content)
add_library(ironform_content STATIC ${content_sources})
target_include_directories(ironform_content PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ironform_content PUBLIC ironform_game ironform_platform)
