# The training text reader.
target_sources(text PRIVATE ${CMAKE_CURRENT_LIST_DIR}/training_text.cpp)
target_link_libraries(text PUBLIC curriculum timing)
