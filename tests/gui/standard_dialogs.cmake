# Qt's standard dialogs as the trainer shows them: message-box buttons in Japanese once Qt's
# translations are loaded, and the training font's dialog.
lumetra_gtest(standard_dialogs_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/standard_dialogs_test.cpp
  LIBS platform)
target_include_directories(standard_dialogs_test PRIVATE ${PROJECT_SOURCE_DIR})
