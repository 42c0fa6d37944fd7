#pragma once
// Import and export of a whole step menu through the file dialogs, called by the launcher when
// the mouse is pressed on its background with Ctrl (import) or Shift (export) held. The caller
// ignores the press while a training runs.

namespace lumetra {

// Open dialog "メニューファイルの呼び出し"; on OK the chosen file replaces UserMenuFile, the
// menu is loaded from it and the launcher's list is redrawn (CurriculumSlots.DrawMenuList).
// A chosen file that cannot be read leaves UserMenuFile as it was, with a warning box.
// Returns true when a file was chosen.
bool ImportMenuFile();
// Save dialog "トレーニングメニューの保存" proposing "step%02d.sr6" of CurrentStep; on OK the
// normalised menu is written to the chosen file. UserMenuFile is not written. Returns true when
// the chosen file was written.
bool ExportMenuFile();
// The background press: Ctrl runs the import (also with Shift), Shift alone the export.
void MenuTransferOnMouseDown(bool ctrl, bool shift);

}  // namespace lumetra
