#pragma once
// The tools window's geometry, shared by the window and the generator of its pictures
// (images/Tools-Back.bmp, 600 x 517): the places of the click areas and controls, and the sizes
// of the edit boxes and labels, which the picture leaves clean so that the controls sit on them.

#include <QRect>
#include <array>

namespace tools_layout {

inline constexpr int kWidth = 600;
inline constexpr int kHeight = 517;

// The ten click areas, by index: stopwatch, timer, metronome, custom metronome, linked timer,
// off-beat sound, announcements, interrupt, open, save.
inline constexpr std::array<QRect, 10> kClickAreas = {{
    {24, 11, 185, 27},
    {24, 59, 120, 27},
    {24, 110, 153, 27},
    {65, 241, 145, 17},
    {80, 83, 82, 30},
    {75, 137, 114, 16},
    {75, 153, 180, 16},
    {86, 215, 75, 16},
    {449, 241, 57, 17},
    {505, 241, 57, 17},
}};

// Marks.
inline constexpr QRect kRendouChecked{79, 89, 16, 16};
inline constexpr QRect kRythmSoundChecked{76, 139, 13, 13};
inline constexpr QRect kPaceGuideChecked{76, 153, 13, 13};
inline constexpr QRect kWarikomiChecked{86, 215, 16, 16};
// IndiMenu stands at top 18, 66 or 114 (modes 0, 1, 2 and 3); IndiCstMtr in script mode.
inline constexpr std::array<QRect, 3> kIndiMenu = {
    {{34, 18, 14, 14}, {34, 66, 14, 14}, {34, 114, 14, 14}}};
inline constexpr QRect kIndiCstMtr{65, 243, 14, 14};

// Displays and edit boxes (left and top fixed by the window; widths and heights are the room
// the picture leaves for them).
inline constexpr QRect kStopwatch{216, 11, 100, 28};   // lblSW
inline constexpr QRect kTimerBox{161, 58, 52, 22};     // edtTimer
inline constexpr QRect kTimerGauge{259, 59, 260, 23};  // pnlTimerGG
inline constexpr QRect kTimerRuns{553, 63, 21, 20};    // TTimes
inline constexpr QRect kCTempo{225, 106, 40, 22};
inline constexpr QRect kCRythm{284, 106, 20, 22};
inline constexpr QRect kCPace{360, 111, 55, 22};
inline constexpr QRect kCTimes1{435, 107, 40, 22};  // measure counter
inline constexpr QRect kCTimes0{505, 106, 40, 22};
inline constexpr QRect kCTime{514, 136, 40, 20};  // block time
inline constexpr QRect kNTempo{177, 182, 40, 22};
inline constexpr QRect kNRythm{248, 182, 20, 22};
inline constexpr QRect kNPace{321, 182, 55, 22};
inline constexpr QRect kNTimes0{395, 182, 40, 22};
inline constexpr QRect kNTime{480, 182, 40, 22};
inline constexpr QRect kMetroFile{237, 241, 154, 17};  // lblMetroFile
inline constexpr QRect kTotalTime{396, 241, 32, 17};   // lblTotalTime, right-aligned

// The script list: eight rows of 28 pixels from top 268, the columns of its row labels and the
// scroll bar at 536,264, 223 pixels high.
inline constexpr int kListTop = 268;
inline constexpr int kRowPitch = 28;
inline constexpr int kRows = 8;
inline constexpr std::array<QRect, 5> kListColumns = {{
    {84, 269, 149, 20},
    {304, 268, 35, 24},
    {356, 268, 17, 24},
    {416, 268, 35, 24},
    {468, 268, 35, 24},
}};
inline constexpr QRect kScrollBar{536, 264, 17, 223};
inline constexpr int kRowMarkerLeft = 68;  // IndiCM, 10 x 10 at top 275 + 28 x row

// The pace pictures (images/Mtr-Pace.bmp): one row of 55 x 22 per pace 0..3.
inline constexpr int kPaceWidth = 55;
inline constexpr int kPaceRowHeight = 22;

}  // namespace tools_layout
