# Physics runs on Bullet (Debian's libbullet-dev). It is linked privately: only the files in
# platform/physics/bullet/ include its headers, so the game never sees a Bullet type.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(ironform_platform PRIVATE PkgConfig::BULLET)
