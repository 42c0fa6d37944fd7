# The line-start rule of the character grid, used by the text exercises and the page display.
target_sources(text PRIVATE ${CMAKE_CURRENT_LIST_DIR}/line_breaking.cpp)
