# The training text's file dialog, importing a file that is not a ".tav".
target_sources(text PRIVATE ${CMAKE_CURRENT_LIST_DIR}/training_text_choice.cpp)
target_link_libraries(text PUBLIC curriculum settings textimport)
