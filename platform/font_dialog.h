#pragma once
// The training font's dialog: Qt's font dialog (not the desktop's), listing only the scalable
// fonts that draw Japanese, opened on the regular style of the font the training screen draws
// for the current face name (a Windows-era name such as "ＭＳ 明朝" opens on the font it is
// mapped to). Only the face is chosen: the size stays at 10 points and is not offered.

#include <memory>

#include "platform/host.h"

class QFontDialog;
class QWidget;

namespace lumetra {

inline constexpr int kTrainingFontDialogPoints = 10;

// The dialog, not yet shown; the size of initial is not used. Needs the application object;
// after the face-name mapping (fonts::InstallFontSubstitutions) it opens on the mapped font.
std::unique_ptr<QFontDialog> MakeTrainingFontDialog(const FontChoice& initial, QWidget* parent);

}  // namespace lumetra
