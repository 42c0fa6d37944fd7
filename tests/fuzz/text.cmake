lumetra_fuzzer(fuzz_training_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/training_text_fuzz.cpp LIBS text)
