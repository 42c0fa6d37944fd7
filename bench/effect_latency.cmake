# effect_latency_bench: call-to-sound latency and beat-spacing jitter of the sample engine,
# measured on SDL's disk driver (the engine linked in). Run: build*/bin/effect_latency_bench [plays]
add_executable(effect_latency_bench ${CMAKE_CURRENT_LIST_DIR}/effect_latency_bench.cpp)
target_link_libraries(effect_latency_bench PRIVATE tonewell_sdl)
target_compile_definitions(effect_latency_bench PRIVATE LUMETRA_DIST_DIR="${LUMETRA_DIST_DIR}")
set_target_properties(effect_latency_bench PROPERTIES AUTOMOC OFF)
