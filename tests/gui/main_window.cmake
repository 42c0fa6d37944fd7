# The training window and its controller, with the exercises registered.
lumetra_gtest(main_window_test QT SOURCES main_window_test.cpp LIBS exercises engine)
