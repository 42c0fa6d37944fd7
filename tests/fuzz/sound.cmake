lumetra_fuzzer(fuzz_wave_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/wave_reader_fuzz.cpp LIBS tonewell_core)
