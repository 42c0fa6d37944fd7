// Draws the answer dialog's backgrounds into <images folder>: ImageTrnWindow.bmp (the dialog of
// the flash-recall exercise, which asks for the word seen) and KimoirimiWindow.bmp (the dialog of
// the dot-character exercise, which asks for the big characters first, then the small ones).
//
// Usage: kimorimi_pictures <images folder>

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/pictures/kimorimi_pictures.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: kimorimi_pictures <images folder>\n");
    return 2;
  }
  try {
    const std::filesystem::path images(argv[1]);
    std::filesystem::create_directories(images);
    picture_style::SaveBmp(picture_style::DrawAnswerWindow(picture_style::AnswerPrompt()),
                           images / "ImageTrnWindow.bmp");
    picture_style::SaveBmp(picture_style::DrawAnswerWindow(picture_style::KimorimiPrompt()),
                           images / "KimoirimiWindow.bmp");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kimorimi_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
