# The book check dialog of the reading tests and the log it writes.
lumetra_gtest(book_check_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/book_check_test.cpp
  LIBS exercises engine)
