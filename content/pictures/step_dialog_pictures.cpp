// Draws the step dialog's background into <run folder>/images/MenuReset.bmp.
//
// Usage: step_dialog_pictures <images folder>

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/pictures/picture_style.h"
#include "content/pictures/step_dialog_pictures.h"

// Renders the step dialog's background and stores it as MenuReset.bmp under the given folder; a
// wrong argument count returns 2 and a thrown error 1.
int main(int argc, char** argv) {
  // Must exist before the drawing below, since Qt needs it for fonts.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: step_dialog_pictures <images folder>\n");
    return 2;
  }
  try {
    picture_style::SaveBmp(picture_style::DrawStepDialogBackground(),
                           std::filesystem::path(argv[1]) / "MenuReset.bmp");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
