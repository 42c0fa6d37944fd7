# The speed-changed playback library, played into SDL's disk driver.
lumetra_gtest(audiolib_tests SOURCES audiolib_test.cpp LIBS audiolib)
set_target_properties(audiolib_tests PROPERTIES AUTOMOC OFF)
