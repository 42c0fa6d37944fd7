// Draws the display settings panel's background into the given images folder.
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/pictures/display_pictures.h"

int main(int argc, char** argv) {
    // Must exist before the panel's captions are drawn, since text on a QImage needs Qt's font
    // system.
    QGuiApplication app(argc, argv);
    // Counts what Qt has left in argv; arguments after the folder are ignored, and a missing
    // folder exits with 2 before anything is drawn.
    if (argc < 2) {
        std::fprintf(stderr, "usage: display_pictures <images folder>\n");
        return 2;
    }
    try {
        picture_style::SaveBmp(display_pictures::DrawPanelBackground(),
                               std::filesystem::path(argv[1]) / "TopWindow-SoftINI.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "display_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
