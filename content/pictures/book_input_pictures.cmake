# book_input_pictures: the book check dialog's background, drawn into the run folder's images/
# at build time.
add_executable(book_input_pictures ${CMAKE_CURRENT_LIST_DIR}/book_input_pictures.cpp)
target_include_directories(book_input_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(book_input_pictures PRIVATE Qt6::Gui)

set(book_input_picture_output ${LUMETRA_DIST_DIR}/images/BookInput.bmp)
add_custom_command(OUTPUT ${book_input_picture_output}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:book_input_pictures>
          ${LUMETRA_DIST_DIR}/images
  DEPENDS book_input_pictures
  COMMENT "Drawing the book check dialog's background" VERBATIM)
add_custom_target(book_input_pictures_draw ALL DEPENDS ${book_input_picture_output})
