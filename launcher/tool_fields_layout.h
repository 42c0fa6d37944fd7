#pragma once
// Where the launcher's tool fields sit, in launcher coordinates. They fill the side area at
// (213,59) that the display settings panel and its cover leave free for the scripted kinds. The
// launcher places its controls here and the background picture draws their captions and wells
// at the same places, so both read this one table. Plain numbers only: the picture generator
// includes it too.

namespace lumetra::tool_fields_layout {

struct Box {
    int left, top, width, height;
};

// The marker beside the chosen tool, at the row of tool 0..3 (2 and 3 share the metronome row).
inline constexpr int kIndicatorLeft = 221;
inline constexpr int kIndicatorSize = 12;
inline constexpr int kIndicatorTops[4] = {104, 128, 176, 176};

// Click areas over the tool captions, which the background draws.
inline constexpr Box kStopwatchButton = {235, 100, 112, 20};
inline constexpr Box kTimerButton = {235, 124, 62, 20};
inline constexpr Box kMetronomeButton = {235, 172, 90, 20};
inline constexpr Box kCustomButton = {235, 240, 150, 20};

// The check mark of the custom metronome and the box drawn under it.
inline constexpr Box kCheck = {220, 243, 13, 13};

// Values.
inline constexpr Box kStopwatch = {352, 100, 90, 20};  // lblSTW
inline constexpr Box kTimer = {300, 125, 38, 18};      // edtTimer
inline constexpr Box kTimerUnit = {340, 124, 14, 20};  // caption "秒"
inline constexpr Box kGauge = {358, 129, 84, 10};      // ggTimer
inline constexpr Box kBlockTimeCaption = {330, 172, 30, 20};
inline constexpr Box kBlockTime = {362, 173, 52, 18};  // lblMtrTime
inline constexpr Box kBlockTimeUnit = {416, 172, 16, 20};

// The metronome row: captions above, fields below.
inline constexpr int kValueCaptionTop = 196;
inline constexpr int kValueCaptionHeight = 13;
inline constexpr Box kTempo = {235, 210, 40, 20};    // edtTempo
inline constexpr Box kRhythm = {283, 210, 28, 20};   // edtRythm
inline constexpr Box kTimes = {319, 210, 40, 20};    // edtTimes
inline constexpr Box kPace = {367, 210, 36, 20};     // lblPL
inline constexpr Box kCounter = {411, 210, 32, 20};  // lblTimes

inline constexpr Box kScriptName = {235, 263, 207, 18};  // lblMtrFile
inline constexpr Box kHint = {225, 284, 218, 28};

// The fill of the edits and value labels, and of the wells drawn under them.
inline constexpr int kWellRed = 10, kWellGreen = 12, kWellBlue = 30;

// The divider between the timer and the metronome.
inline constexpr int kDividerTop = 156;

}  // namespace lumetra::tool_fields_layout
