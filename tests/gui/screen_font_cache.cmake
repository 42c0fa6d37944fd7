# The screen font's cache of rendered characters and its bound.
lumetra_gtest(screen_font_cache_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_font_cache_test.cpp
  LIBS platform)
