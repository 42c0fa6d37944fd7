# training_pictures: the training window's control panel, its buttons, the kind pictures, the
# selector marker, the bar strip, the corner pictures and the input dialog's backgrounds, drawn
# into the run folder's images/ at build time.
add_executable(training_pictures ${CMAKE_CURRENT_LIST_DIR}/training_pictures.cpp)
target_include_directories(training_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(training_pictures PRIVATE Qt6::Gui)

set(training_picture_dir ${LUMETRA_DIST_DIR}/images)
set(training_picture_files ControlPanel.bmp Indicator.bmp Bars.bmp ribet_LT.bmp ribet_LB.bmp
    ribet_RB.bmp TimeInput.bmp SecTimeInput.bmp NumberInput.bmp)
foreach(base CP_Close CP_Prev CP_Stop CP_Start CP_Next)
  list(APPEND training_picture_files ${base}.bmp ${base}-ON.bmp)
endforeach()
foreach(kind 01_ImageTrn 02_EyeBalls 03_Frame 04_Scat 05_Chase 06_LineCatch 07_Block 08_Number
             09_Brain 11_Concent 12_ConSmooth 13_Smooth 14_PageCatch 15_3Lines 16_Giji 17_Vari
             18_3bas 19_Hayamimi 20_Tests)
  list(APPEND training_picture_files ${kind}.bmp)
endforeach()
list(TRANSFORM training_picture_files PREPEND ${training_picture_dir}/
     OUTPUT_VARIABLE training_picture_outputs)
add_custom_command(OUTPUT ${training_picture_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:training_pictures>
          ${training_picture_dir}
  DEPENDS training_pictures
  COMMENT "Drawing the training window's pictures" VERBATIM)
add_custom_target(training_pictures_draw ALL DEPENDS ${training_picture_outputs})
