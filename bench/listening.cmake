# listening_bench: CPU of speed-changed playback (libAudioLib.so) of a generated recording at 3x
# and 6x, on SDL's disk driver. Run: build*/bin/listening_bench
add_executable(listening_bench ${CMAKE_CURRENT_LIST_DIR}/listening_bench.cpp)
target_link_libraries(listening_bench PRIVATE audiolib)
set_target_properties(listening_bench PROPERTIES AUTOMOC OFF)
target_compile_definitions(listening_bench PRIVATE LUMETRA_DIST_DIR="${LUMETRA_DIST_DIR}")
