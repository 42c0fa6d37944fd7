# progress_pictures: the progress window's background, drawn into the run folder's images/ at
# build time.
add_executable(progress_pictures ${CMAKE_CURRENT_LIST_DIR}/progress_pictures.cpp)
target_include_directories(progress_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(progress_pictures PRIVATE Qt6::Gui)

set(progress_picture_output ${LUMETRA_DIST_DIR}/images/Progress.bmp)
add_custom_command(OUTPUT ${progress_picture_output}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:progress_pictures>
          ${LUMETRA_DIST_DIR}/images
  DEPENDS progress_pictures
  COMMENT "Drawing the progress window's background" VERBATIM)
add_custom_target(progress_pictures_draw ALL DEPENDS ${progress_picture_output})
