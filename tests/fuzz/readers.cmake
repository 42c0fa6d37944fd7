# The readers of the run folder's data files, each parsed from bytes: button layouts, the word
# lists, the kimorimi questions, the illustration list, the reading-test log, the tool settings.
lumetra_fuzzer(fuzz_button_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/button_layout_fuzz.cpp LIBS engine)
lumetra_fuzzer(fuzz_word_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/word_list_fuzz.cpp LIBS exercises)
lumetra_fuzzer(fuzz_kimorimi SOURCES ${CMAKE_CURRENT_LIST_DIR}/kimorimi_fuzz.cpp LIBS exercises)
lumetra_fuzzer(fuzz_illust_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/illust_list_fuzz.cpp LIBS exercises)
lumetra_fuzzer(fuzz_reading_log
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reading_log_fuzz.cpp LIBS curriculum_dialogs)
lumetra_fuzzer(fuzz_tool_settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_settings_fuzz.cpp LIBS tools_script)
