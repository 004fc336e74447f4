# The fuzz targets. The libraries they reach are instrumented for coverage too, so that libFuzzer
# sees the paths inside the game and the engine, not only inside the target.
foreach(lib ironform_platform ironform_game)
  target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
endforeach()

add_executable(fuzz_host_messages ${CMAKE_CURRENT_LIST_DIR}/HostMessageFuzzer.cpp)
target_link_libraries(fuzz_host_messages PRIVATE ironform_game)
target_include_directories(fuzz_host_messages PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(fuzz_host_messages PRIVATE -fsanitize=fuzzer)
target_link_options(fuzz_host_messages PRIVATE -fsanitize=fuzzer)
