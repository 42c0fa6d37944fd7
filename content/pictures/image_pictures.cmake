# image_pictures: the image training's afterimage picture, drawn into the run folder's images/
# at build time.
add_executable(image_pictures ${CMAKE_CURRENT_LIST_DIR}/image_pictures.cpp)
target_include_directories(image_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(image_pictures PRIVATE Qt6::Gui)

set(image_picture_output ${LUMETRA_DIST_DIR}/images/zanzou.bmp)
add_custom_command(OUTPUT ${image_picture_output}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:image_pictures>
          ${LUMETRA_DIST_DIR}/images
  DEPENDS image_pictures
  COMMENT "Drawing the afterimage picture" VERBATIM)
add_custom_target(image_pictures_draw ALL DEPENDS ${image_picture_output})
