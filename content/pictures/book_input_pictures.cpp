// Draws the book check dialog's background into <run folder>/images/BookInput.bmp.
//
// Usage: book_input_pictures <images folder>

#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/pictures/book_input_pictures.h"
#include "content/pictures/picture_style.h"

int main(int argc, char** argv) {
    // Comes before the argument check and the drawing: Qt's fonts need the application object, and
    // its constructor takes Qt's own options, such as -platform, out of argc.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: book_input_pictures <images folder>\n");
        return 2;
    }
    // A std::exception from drawing or saving ends in exit code 1, apart from 2 for wrong usage.
    try {
        picture_style::SaveBmp(picture_style::DrawBookInputBackground(),
                               std::filesystem::path(argv[1]) / "BookInput.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
