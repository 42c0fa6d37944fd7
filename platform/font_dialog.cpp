#include "platform/font_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>

#include "platform/fonts.h"

namespace lumetra {

namespace {

// Qt's dialog has no call to choose its writing system; its box lists them in the order of
// QFontDatabase::WritingSystem, and choosing one there leaves the families that draw it.
void ShowOnlyJapaneseFonts(QFontDialog& dialog) {
    const int japanese = QFontDatabase::Japanese;
    const QString name = QFontDatabase::writingSystemName(QFontDatabase::Japanese);
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        if (box->count() <= japanese || box->itemText(japanese) != name) continue;
        box->setCurrentIndex(japanese);
        emit box->activated(japanese);
        return;
    }
}

}  // namespace

std::unique_ptr<QFontDialog> MakeTrainingFontDialog(const FontChoice& initial, QWidget* parent) {
    auto dialog = std::make_unique<QFontDialog>(parent);
    dialog->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    ShowOnlyJapaneseFonts(*dialog);
    QFont font(fonts::ResolvedFamily(QString::fromStdString(initial.family)));
    if (initial.pixelHeight > 0) font.setPixelSize(initial.pixelHeight);
    dialog->setCurrentFont(font);
    return dialog;
}

}  // namespace lumetra
