# The launcher's display settings panel on the offscreen platform with the simulated host.
lumetra_gtest(display_settings_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_settings_test.cpp ${CMAKE_CURRENT_LIST_DIR}/launcher_fixture.h
  LIBS startup launcher tools guidance engine curriculum settings platform)
target_include_directories(display_settings_test PRIVATE ${PROJECT_SOURCE_DIR})
