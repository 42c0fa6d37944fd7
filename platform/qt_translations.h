#pragma once
// Qt's own texts in Japanese: the buttons of message boxes (「OK」, 「キャンセル」, 「はい」), the
// file, font and colour dialogs. The trainer speaks Japanese whatever the system's language, so
// the translations are chosen by the program, not by the locale.

class QCoreApplication;

namespace lumetra {

// Loads qtbase_ja.qm from Qt's translations folder (Debian's qt6-translations-l10n) and installs
// it in app; the translator lives as long as app. False, and Qt's English texts stay, when the
// file is missing. Call once, after the application object exists.
bool InstallJapaneseQtTranslations(QCoreApplication& app);

}  // namespace lumetra
