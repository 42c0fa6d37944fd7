# The image training driven through the training window: the guidance recordings with a
# stand-in voice player, the own recording and its file dialog, the afterimage on simulated time.
lumetra_gtest(image_training_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/image_training_test.cpp
  LIBS exercises engine)
# The shipped afterimage picture is drawn on a coloured screen.
if(TARGET image_pictures_draw)
  add_dependencies(image_training_test image_pictures_draw)
endif()
