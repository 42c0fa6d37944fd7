# Kimorimi and flash recall driven through the training window.
lumetra_gtest(kimorimi_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kimorimi_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/flash_recall_test.cpp
  LIBS exercises engine)
