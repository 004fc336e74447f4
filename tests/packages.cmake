# The packages' widgets, driven through small UI scenes.
ironform_add_test_suite(test_packages DIRS tests/packages LIBS ironform_packages ironform_platform)
