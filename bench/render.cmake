# ironform_render_bench: the renderer drawing a synthetic city with a full HUD. It needs a display
# (Xvfb with Mesa's software renderer does).
if(TARGET ironform_render)
  add_executable(ironform_render_bench ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp)
  target_link_libraries(ironform_render_bench PRIVATE ironform_render benchmark::benchmark
                        benchmark::benchmark_main)
  target_include_directories(ironform_render_bench PRIVATE ${CMAKE_SOURCE_DIR})
endif()
