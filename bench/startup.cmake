# startup_bench: time from process start to the launcher shown, and the peak memory then, over a
# few starts of a copy of the run folder. Run: build*/bin/startup_bench [runs]
add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_compile_definitions(startup_bench PRIVATE LUMETRA_DIST_DIR="${LUMETRA_DIST_DIR}")
