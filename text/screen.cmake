# The screen surfaces, the character grid and the screen's mouse, drawn with the fonts of
# platform/fonts.
target_sources(text PRIVATE ${CMAKE_CURRENT_LIST_DIR}/screen_writer.cpp)
target_link_libraries(text PUBLIC curriculum)
