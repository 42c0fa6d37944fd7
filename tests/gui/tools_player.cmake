# The script player of the tools window, run as a training through the training window on the
# simulated host: beats and their spacing, announcements, script commands, the background
# countdown, live changes, the stopwatch, the timer and the free metronome.
lumetra_gtest(tools_player_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tools_player_test.cpp
  LIBS tools exercises engine)
