# step_dialog_pictures: the step dialog's background, drawn into the run folder's images/ at
# build time.
add_executable(step_dialog_pictures ${CMAKE_CURRENT_LIST_DIR}/step_dialog_pictures.cpp)
target_include_directories(step_dialog_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(step_dialog_pictures PRIVATE Qt6::Gui)

set(step_dialog_picture_output ${LUMETRA_DIST_DIR}/images/MenuReset.bmp)
add_custom_command(OUTPUT ${step_dialog_picture_output}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:step_dialog_pictures>
          ${LUMETRA_DIST_DIR}/images
  DEPENDS step_dialog_pictures
  COMMENT "Drawing the step dialog's background" VERBATIM)
add_custom_target(step_dialog_pictures_draw ALL DEPENDS ${step_dialog_picture_output})
