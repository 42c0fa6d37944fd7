# The guidance browser on the offscreen platform with the simulated host, showing the shipped
# pages of the run folder in its plain text browser (no web engine needed).
lumetra_gtest(guidance_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/guidance_test.cpp
  LIBS guidance launcher engine curriculum settings platform)
target_include_directories(guidance_test PRIVATE ${PROJECT_SOURCE_DIR})
foreach(dep content_dist guidance_pictures_draw)
  if(TARGET ${dep})
    add_dependencies(guidance_test ${dep})
  endif()
endforeach()
