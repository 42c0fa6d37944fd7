# launcher_pictures: the launcher's background, list of kinds, step tiles, marker, side-panel
# cover and button bar pictures, drawn into the run folder's images/ at build time.
add_executable(launcher_pictures ${CMAKE_CURRENT_LIST_DIR}/launcher_pictures.cpp)
target_include_directories(launcher_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(launcher_pictures PRIVATE Qt6::Gui)

set(launcher_picture_dir ${LUMETRA_DIST_DIR}/images)
set(launcher_picture_files TopWindow.bmp TrnList.bmp StepNum.bmp TopWindow-Selected.bmp
    TopWindow-NoInfo.bmp)
foreach(base TW-Exit TW-Start TW-Report TW-Spare TW-Step)
  list(APPEND launcher_picture_files ${base}.bmp ${base}-ON.bmp)
endforeach()
list(TRANSFORM launcher_picture_files PREPEND ${launcher_picture_dir}/ OUTPUT_VARIABLE launcher_picture_outputs)
add_custom_command(OUTPUT ${launcher_picture_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:launcher_pictures>
          ${launcher_picture_dir}
  DEPENDS launcher_pictures
  COMMENT "Drawing the launcher's pictures" VERBATIM)
add_custom_target(launcher_pictures_draw ALL DEPENDS ${launcher_picture_outputs})
