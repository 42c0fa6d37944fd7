# guidance_pictures: the guidance browser's background, close button and four page-choice
# buttons (normal and pressed), drawn into the run folder's images/ at build time.
add_executable(guidance_pictures ${CMAKE_CURRENT_LIST_DIR}/guidance_pictures.cpp)
target_include_directories(guidance_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(guidance_pictures PRIVATE Qt6::Gui)

set(guidance_picture_files NaviBack.bmp NaviClose0.bmp NaviClose1.bmp)
foreach(i 0 1 2 3 4 5 6 7)
  list(APPEND guidance_picture_files NaviChoice${i}.bmp)
endforeach()
list(TRANSFORM guidance_picture_files PREPEND ${LUMETRA_DIST_DIR}/images/ OUTPUT_VARIABLE guidance_picture_outputs)
add_custom_command(OUTPUT ${guidance_picture_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:guidance_pictures>
          ${LUMETRA_DIST_DIR}/images
  DEPENDS guidance_pictures
  COMMENT "Drawing the guidance browser's pictures" VERBATIM)
add_custom_target(guidance_pictures_draw ALL DEPENDS ${guidance_picture_outputs})
