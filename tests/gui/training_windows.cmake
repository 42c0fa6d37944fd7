# The training and tools windows made on first use through their owner, beside a real launcher.
lumetra_gtest(training_windows_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/training_windows_test.cpp ${CMAKE_CURRENT_LIST_DIR}/launcher_fixture.h
  LIBS startup)
target_include_directories(training_windows_test PRIVATE ${PROJECT_SOURCE_DIR})
