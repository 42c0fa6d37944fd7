# level_pictures: the level message's background and its fanfare, drawn into the run folder at
# build time.
add_executable(level_pictures ${CMAKE_CURRENT_LIST_DIR}/level_pictures.cpp)
target_include_directories(level_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(level_pictures PRIVATE Qt6::Gui)

set(level_picture_outputs ${LUMETRA_DIST_DIR}/images/MessDlg.bmp ${LUMETRA_DIST_DIR}/Music.wav)
add_custom_command(OUTPUT ${level_picture_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:level_pictures>
          ${LUMETRA_DIST_DIR}/images ${LUMETRA_DIST_DIR}
  DEPENDS level_pictures
  COMMENT "Drawing the level message's background and fanfare" VERBATIM)
add_custom_target(level_pictures_draw ALL DEPENDS ${level_picture_outputs})
