# The packages: ready-made widgets and controllers between the engine and the game (on-screen
# joystick, vehicle controller, weapon launcher, minimap, bike camera), a folder each. They
# include only platform/; every .cpp below packages/ is part of the library.
ironform_glob_sources(packages_sources packages)
add_library(ironform_packages STATIC ${packages_sources})
target_include_directories(ironform_packages PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ironform_packages PUBLIC ironform_platform)
