#pragma once
// The book check dialog's geometry (TBookInputWindow, 350 x 265), shared by the dialog and the
// generator of its background picture (images/BookInput.bmp): the places of the boxes, the speed
// label, the lists and the section markers, around which the picture draws its captions.

#include <QRect>

namespace book_input_layout {

inline constexpr int kWidth = 350;
inline constexpr int kHeight = 265;

// The boxes, the speed label and the lists (left and top as the dialog places them).
inline constexpr QRect kJisuRect{62, 61, 34, 20};
inline constexpr QRect kGyosuRect{139, 61, 34, 20};
inline constexpr QRect kMitsudoRect{203, 61, 40, 20};
inline constexpr QRect kPagesRect{64, 104, 40, 20};
inline constexpr QRect kLinesRect{148, 104, 36, 20};
inline constexpr QRect kRikaiRect{280, 104, 36, 20};
inline constexpr QRect kSpeedRect{213, 83, 74, 19};
inline constexpr QRect kChaseRect{64, 158, 72, 20};
inline constexpr QRect kYomuRect{80, 214, 50, 24};
inline constexpr QRect kWakaruRect{182, 214, 50, 24};
inline constexpr QRect kKanjiruRect{280, 214, 50, 24};

// The markers: IndiBookData at (21, 47); IndiKind at x 21 with the top of the active section.
inline constexpr int kMarkerSize = 12;
inline constexpr int kMarkerLeft = 21;
inline constexpr int kFormatMarkerTop = 47;
inline constexpr int kChaseMarkerTop = 142;
inline constexpr int kReadMarkerTop = 90;
inline constexpr int kRatingMarkerTop = 195;

}  // namespace book_input_layout
