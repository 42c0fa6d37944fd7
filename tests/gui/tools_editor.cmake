# The tools window's script list and line editor.
lumetra_gtest(tools_editor_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tools_editor_test.cpp
  LIBS tools)
