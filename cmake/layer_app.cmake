# The desktop front-end: the ironform program and ironform_app, the library its tests link.
add_subdirectory(${CMAKE_SOURCE_DIR}/app ${CMAKE_BINARY_DIR}/app_build)
add_subdirectory(${CMAKE_SOURCE_DIR}/app/render ${CMAKE_BINARY_DIR}/app_render)
