#pragma once
// The look and language of the boxes and dialogs the host shows (message boxes, the file, font
// and colour dialogs, all Qt's own widgets): the trainer's navy ground with light text, and the
// Japanese way of writing dates, numbers and sizes whatever the desktop's language is. Only the
// dialog given gets them; the application's palette and locale stay as they are, so the
// trainer's own windows, which paint their own pictures, look the same as before.

class QFileDialog;
class QLocale;
class QPalette;
class QWidget;

namespace lumetra {

// The dark palette of the dialogs: every colour group and role a dialog's widgets draw with
// (buttons, lists, line edits, scroll bars, selection, focus frame), readable in each group.
QPalette DialogPalette();

// Japanese, as written in Japan.
QLocale DialogLocale();

// Gives a box or dialog, not yet shown, the palette and the locale; its widgets inherit both.
// UI thread only.
void ApplyDialogStyle(QWidget& dialog);

// ApplyDialogStyle, and the detail view of a file dialog (Qt's own, not the desktop's) shows
// sizes and modification dates in Japanese, in columns as wide as their contents, the name
// taking the rest. Call before the dialog is shown. UI thread only.
void ApplyFileDialogStyle(QFileDialog& dialog);

}  // namespace lumetra
