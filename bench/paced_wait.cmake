# paced_wait_bench: step-onset error and CPU of the paced wait on the Qt host, next to a
# busy-dispatch loop. Run: build*/bin/paced_wait_bench
add_executable(paced_wait_bench ${CMAKE_CURRENT_LIST_DIR}/paced_wait_bench.cpp)
target_link_libraries(paced_wait_bench PRIVATE timing settings platform Qt6::Gui)
