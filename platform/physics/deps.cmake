# Physics runs on Bullet (Debian's libbullet-dev). It is linked privately: only the files in
# platform/physics/ include its headers, so the game never sees a Bullet type.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
target_link_libraries(ironform_platform PRIVATE PkgConfig::BULLET)

# The physics benchmark drives raw Bullet beside the engine to measure what the layer costs; it
# needs Bullet's headers. The benchmark target is defined later, hence the deferred call.
function(ironform_physics_bench_links)
  if(TARGET ironform_bench)
    target_link_libraries(ironform_bench PRIVATE PkgConfig::BULLET)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL ironform_physics_bench_links)
