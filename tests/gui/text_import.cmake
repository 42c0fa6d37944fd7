# The display settings' text choice importing a file that is not a ".tav".
lumetra_gtest(text_import_choice_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_import_choice_test.cpp ${CMAKE_CURRENT_LIST_DIR}/launcher_fixture.h
  LIBS launcher textimport curriculum settings platform)
target_include_directories(text_import_choice_test PRIVATE ${PROJECT_SOURCE_DIR})
