# The step dialog, the change of step from launcher button 4 and the training report of button 2,
# on the offscreen platform with the simulated host.
lumetra_gtest(step_report_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/step_report_dialog_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/step_report_change_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/step_report_report_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launcher_fixture.h
  LIBS launcher curriculum_dialogs engine curriculum settings platform)
target_include_directories(step_report_test PRIVATE ${PROJECT_SOURCE_DIR})
