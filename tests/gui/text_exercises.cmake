# The chase, line catch and block exercises on the screen writer, alone and in the training
# window.
lumetra_gtest(text_exercises_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_exercises_test.cpp
  LIBS exercises engine text)
