# Fast listening driven through the training window, against a stand-in playback library.
add_library(audiolib_standin SHARED ${CMAKE_CURRENT_LIST_DIR}/fast_listening_standin.cpp)
set_target_properties(audiolib_standin PROPERTIES OUTPUT_NAME AudioLib AUTOMOC OFF
  CXX_VISIBILITY_PRESET hidden
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/audiolib_standin)
lumetra_gtest(fast_listening_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fast_listening_test.cpp LIBS exercises engine)
add_dependencies(fast_listening_test audiolib_standin)
target_compile_definitions(fast_listening_test PRIVATE
  STANDIN_DIR="${CMAKE_CURRENT_BINARY_DIR}/audiolib_standin")
