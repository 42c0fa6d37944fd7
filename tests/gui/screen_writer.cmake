# The screen surfaces, the character grid, the vertical glyphs and the screen's mouse.
lumetra_gtest(screen_writer_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_writer_test.cpp
  LIBS text)
