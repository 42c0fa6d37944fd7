# text_import_bench: the import of a generated 5 MB Aozora Bunko file, phrase marks included
# (when MeCab is installed). Prints "import bytes=N ms=N". Run: build*/bin/text_import_bench
add_executable(text_import_bench ${CMAKE_CURRENT_LIST_DIR}/text_import_bench.cpp)
target_link_libraries(text_import_bench PRIVATE textimport)
