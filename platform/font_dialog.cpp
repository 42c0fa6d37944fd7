#include "platform/font_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include "platform/dialog_style.h"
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

// The upright style of normal weight of a family ("Regular", "Book", "W3"); empty when the
// family has none, and the dialog then takes its own choice.
QString RegularStyle(const QString& family) {
    QString found;
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::italic(family, style) ||
            QFontDatabase::weight(family, style) != QFont::Normal)
            continue;
        if (style == QLatin1String("Regular")) return style;
        if (found.isEmpty()) found = style;
    }
    return found;
}

// The training screen draws at a fixed size, so the dialog offers none: Qt's size box is its
// line edit that takes whole numbers, with its caption and its list of sizes.
void HideSizeChoice(QFontDialog& dialog) {
    QLineEdit* sizeEdit = nullptr;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (qobject_cast<const QIntValidator*>(edit->validator())) sizeEdit = edit;
    if (!sizeEdit) return;
    sizeEdit->hide();
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == sizeEdit) label->hide();
    // The size list is the one whose entries are all numbers.
    for (QListView* list : dialog.findChildren<QListView*>()) {
        const QAbstractItemModel* model = list->model();
        bool sizes = model && model->rowCount() > 0;
        for (int row = 0; sizes && row < model->rowCount(); ++row)
            model->index(row, 0).data().toString().toInt(&sizes);
        if (sizes) list->hide();
    }
}

}  // namespace

std::unique_ptr<QFontDialog> MakeTrainingFontDialog(const FontChoice& initial, QWidget* parent) {
    auto dialog = std::make_unique<QFontDialog>(parent);
    ApplyDialogStyle(*dialog);
    dialog->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    ShowOnlyJapaneseFonts(*dialog);
    const QString family = fonts::ResolvedFamily(QString::fromStdString(initial.family));
    QFont font(family);
    font.setPointSize(kTrainingFontDialogPoints);
    // Without a style name the dialog picks the family's first style in its own order, which
    // can be a bold one.
    if (const QString regular = RegularStyle(family); !regular.isEmpty())
        font.setStyleName(regular);
    dialog->setCurrentFont(font);
    HideSizeChoice(*dialog);
    return dialog;
}

}  // namespace lumetra
