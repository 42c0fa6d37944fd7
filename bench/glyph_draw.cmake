# glyph_draw_bench: characters per second placed by the screen writer, vertical and horizontal.
# Run: build*/bin/glyph_draw_bench [folder to save the drawn pages in]
add_executable(glyph_draw_bench ${CMAKE_CURRENT_LIST_DIR}/glyph_draw_bench.cpp)
target_link_libraries(glyph_draw_bench PRIVATE text Qt6::Gui)
