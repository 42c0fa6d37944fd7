# The three text exercises: chase, line catch and block.
target_sources(text PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/chase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_catch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/block.cpp)
target_link_libraries(text PUBLIC curriculum timing)
