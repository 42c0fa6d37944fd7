# history_read_bench: reading a 10 000-line training history. Run: build*/bin/history_read_bench
add_executable(history_read_bench ${CMAKE_CURRENT_LIST_DIR}/history_read_bench.cpp)
target_link_libraries(history_read_bench PRIVATE progress_core)
