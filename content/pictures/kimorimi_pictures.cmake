# kimorimi_pictures: the backgrounds of the answer dialog, drawn into the run folder at build time.
add_executable(kimorimi_pictures ${CMAKE_CURRENT_LIST_DIR}/kimorimi_pictures.cpp)
target_include_directories(kimorimi_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(kimorimi_pictures PRIVATE Qt6::Gui)

set(kimorimi_picture_outputs ${LUMETRA_DIST_DIR}/images/ImageTrnWindow.bmp
    ${LUMETRA_DIST_DIR}/images/KimoirimiWindow.bmp)
add_custom_command(OUTPUT ${kimorimi_picture_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:kimorimi_pictures>
          ${LUMETRA_DIST_DIR}/images
  DEPENDS kimorimi_pictures
  COMMENT "Drawing the answer dialog's backgrounds" VERBATIM)
add_custom_target(kimorimi_pictures_draw ALL DEPENDS ${kimorimi_picture_outputs})
