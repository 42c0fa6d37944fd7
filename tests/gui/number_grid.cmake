# The number grid and the level rules driven through the training window.
lumetra_gtest(number_grid_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/number_grid_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/number_grid_levels_test.cpp
  LIBS exercises engine)
