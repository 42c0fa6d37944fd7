lumetra_fuzzer(fuzz_keyvalue_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/keyvalue_fuzz.cpp LIBS platform_core)
lumetra_fuzzer(fuzz_sjis SOURCES ${CMAKE_CURRENT_LIST_DIR}/sjis_fuzz.cpp LIBS platform_core)
