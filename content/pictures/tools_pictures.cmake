# tools_pictures: the tools window's background, its pace pictures and the marks shown over the
# background (check marks and the selected tool's marker), drawn into the run folder's images/ at
# build time.
add_executable(tools_pictures ${CMAKE_CURRENT_LIST_DIR}/tools_pictures.cpp)
target_include_directories(tools_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tools_pictures PRIVATE Qt6::Gui)

set(tools_picture_files Tools-Back.bmp Mtr-Pace.bmp Tools-Check16.bmp Tools-Check13.bmp
    Tools-Indi.bmp)
list(TRANSFORM tools_picture_files PREPEND ${LUMETRA_DIST_DIR}/images/
     OUTPUT_VARIABLE tools_picture_outputs)
add_custom_command(OUTPUT ${tools_picture_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:tools_pictures>
          ${LUMETRA_DIST_DIR}/images
  DEPENDS tools_pictures
  COMMENT "Drawing the tools window's pictures" VERBATIM)
add_custom_target(tools_pictures_draw ALL DEPENDS ${tools_picture_outputs})
