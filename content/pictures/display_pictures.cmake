# display_pictures: the display settings panel's background, drawn into the run folder's images/
# at build time.
add_executable(display_pictures ${CMAKE_CURRENT_LIST_DIR}/display_pictures.cpp)
target_include_directories(display_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(display_pictures PRIVATE Qt6::Gui)

set(display_picture_output ${LUMETRA_DIST_DIR}/images/TopWindow-SoftINI.bmp)
add_custom_command(OUTPUT ${display_picture_output}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:display_pictures>
          ${LUMETRA_DIST_DIR}/images
  DEPENDS display_pictures
  COMMENT "Drawing the display settings panel's picture" VERBATIM)
add_custom_target(display_pictures_draw ALL DEPENDS ${display_picture_output})
