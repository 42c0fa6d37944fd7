# The curriculum's readers: settings file, step menu file, user data file, menu import.
foreach(reader settings step_menu user_data menu_import)
  lumetra_fuzzer(fuzz_curriculum_${reader}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/curriculum_${reader}_fuzz.cpp
    LIBS curriculum settings platform_core)
  target_include_directories(fuzz_curriculum_${reader} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
endforeach()
