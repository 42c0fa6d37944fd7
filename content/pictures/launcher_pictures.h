// The launcher's geometry as its pictures are drawn: the places of the list, the side panels and
// the five buttons of the button bar. images/TWButtons.btn in content/dist names the same
// places and picture files.
#pragma once

#include <array>

namespace launcher_layout {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 386;

inline constexpr int kListLeft = 52;
inline constexpr int kListWidth = 145;
inline constexpr int kSectionATop = 104;
inline constexpr int kSectionBTop = 206;
inline constexpr int kSectionCTop = 266;

inline constexpr int kSidePanelLeft = 213;
inline constexpr int kSidePanelTop = 59;
inline constexpr int kSidePanelWidth = 240;
inline constexpr int kSidePanelHeight = 256;

struct ButtonPicture {
    const char* picture;  // base name: <picture>.bmp and <picture>-ON.bmp
    const char* caption;  // UTF-8
    int left, top, width, height;
};

// Index n is button n: exit, start/stop, report, (hidden), step change.
inline constexpr std::array<ButtonPicture, 5> kButtons = {{
    {"TW-Exit", "終了", 468, 272, 152, 36},
    {"TW-Start", "スタート", 468, 62, 152, 50},
    {"TW-Report", "レポート", 468, 172, 152, 36},
    {"TW-Spare", "予備", 468, 218, 152, 36},
    {"TW-Step", "ステップ変更", 468, 124, 152, 36},
}};

// btnToolWindowOpen, in the place of the hidden spare button: opens and closes the guidance.
inline constexpr ButtonPicture kGuideButton = {"TW-Guide", "ガイド", 468, 218, 152, 36};

}  // namespace launcher_layout
