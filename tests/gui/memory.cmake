# The memory and illustration drill driven through the training window.
lumetra_gtest(memory_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/memory_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/memory_run_test.cpp
  LIBS exercises engine)
