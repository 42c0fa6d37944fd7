# The launcher window, start-up and the hidden tools and guidance windows, on the offscreen
# platform with the simulated host.
lumetra_gtest(launcher_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/launcher_test.cpp ${CMAKE_CURRENT_LIST_DIR}/launcher_startup_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launcher_tools_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launcher_fixture.h
  LIBS startup launcher tools guidance engine curriculum settings platform)
target_include_directories(launcher_test PRIVATE ${PROJECT_SOURCE_DIR})
