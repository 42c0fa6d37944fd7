# The training window's control panel, its speed and time displays and the number input dialog.
lumetra_gtest(control_panel_test QT SOURCES control_panel_test.cpp LIBS engine)
lumetra_gtest(input_window_test QT SOURCES input_window_test.cpp LIBS engine)
