# training_memory_bench: resident memory over 100 trainings of the course's kinds on the
# simulated host (offscreen). Run: build*/bin/training_memory_bench
add_executable(training_memory_bench ${CMAKE_CURRENT_LIST_DIR}/training_memory_bench.cpp)
target_link_libraries(training_memory_bench PRIVATE startup Qt6::Test)
target_compile_definitions(training_memory_bench PRIVATE LUMETRA_DIST_DIR="${LUMETRA_DIST_DIR}")
