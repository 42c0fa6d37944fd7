// Draws the progress window's background into <run folder>/images/Progress.bmp.
//
// Usage: progress_pictures <images folder>

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/pictures/picture_style.h"
#include "content/pictures/progress_pictures.h"

// Saves the drawn progress background as Progress.bmp in the folder given as the only argument,
// exiting with 2 on wrong usage and 1 when drawing or saving throws.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Qt has already removed its own options, such as -platform, from argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: progress_pictures <images folder>\n");
        return 2;
    }
    try {
        picture_style::SaveBmp(picture_style::DrawProgressBackground(),
                               std::filesystem::path(argv[1]) / "Progress.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
