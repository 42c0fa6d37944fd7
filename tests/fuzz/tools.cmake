# The metronome script reader.
lumetra_fuzzer(fuzz_metronome_script
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/metronome_script_fuzz.cpp
  LIBS tools_script)
