# Bad data files (a directory, a dangling link, an unreadable or an oversized file in a data
# file's place) under every reader, driven through the windows that show their messages.
lumetra_gtest(bad_files_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bad_files_layout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bad_files_brain_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bad_files_memory_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bad_files_readers_test.cpp
  LIBS exercises engine curriculum_dialogs tools_script text)
