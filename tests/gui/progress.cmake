# The training history as trainings finish, the progress window with its charts, empty states
# and exports, and the report's summary; the history file, chart data and real pace on their own.
lumetra_gtest(progress_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress_window_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launcher_fixture.h
  LIBS progress launcher curriculum_dialogs engine curriculum settings platform)
target_include_directories(progress_test PRIVATE ${PROJECT_SOURCE_DIR})

lumetra_gtest(progress_core_test
  SOURCES ${PROJECT_SOURCE_DIR}/tests/unit/progress/history_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/unit/progress/chart_data_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/unit/progress/real_pace_test.cpp
  LIBS progress_core engine)
