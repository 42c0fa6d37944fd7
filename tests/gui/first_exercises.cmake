# The eye movement, frame and scatter exercises driven through the training window.
lumetra_gtest(first_exercises_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/first_exercises_eye_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/first_exercises_frame_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/first_exercises_scatter_test.cpp
  LIBS exercises engine)
