lumetra_fuzzer(fuzz_text_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_import_fuzz.cpp LIBS textimport)
