# script_beats_bench: beat spacing of the script player in the captured sound (on the device's
# own clock) and its CPU use, on the Qt host with the effects service of the run folder on SDL's
# disk driver, next to a busy-dispatch wait. Run: build*/bin/script_beats_bench
add_executable(script_beats_bench ${CMAKE_CURRENT_LIST_DIR}/script_beats_bench.cpp)
target_link_libraries(script_beats_bench PRIVATE tools sound PkgConfig::SDL2 Qt6::Widgets
  ${CMAKE_DL_LIBS})
# The engine, loaded at run time, opens its device through the program's wrapper.
target_link_options(script_beats_bench PRIVATE -Wl,--export-dynamic-symbol=SDL_OpenAudioDevice)
target_compile_definitions(script_beats_bench PRIVATE LUMETRA_DIST_DIR="${LUMETRA_DIST_DIR}")
add_dependencies(script_beats_bench tonelite tonewell)
