#include "platform/dialog_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPalette>
#include <QTreeView>
#include <QWidget>

#include "content/pictures/picture_style.h"

namespace lumetra {

namespace {

// The trainer's colours (the launcher's accent on the deep navy ground of its windows and
// pictures, with their light captions), and the darker wells of lists and edits.
using picture_style::kAccent;
using picture_style::kCaption;
using picture_style::kCaptionDim;
using picture_style::kGround;
using picture_style::kGroundLight;
const QColor kWell{10, 12, 30};
const QColor kWellAlternate{22, 26, 56};
const QColor kDisabledButton{44, 48, 74};

// The columns of Qt's file system model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// Qt's file system model writes sizes and dates in the desktop's language (LANG), not in the
// locale of the dialog that shows them: this layer writes them in Japanese.
class JapaneseFileDetails : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole ||
            (index.column() != kSizeColumn && index.column() != kDateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn) {
            // Folders have no size in the list.
            if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
            return locale_.formattedDataSize(files->size(source));
        }
        const QDateTime modified = files->lastModified(source);
        if (!modified.isValid()) return QString();
        return locale_.toString(modified, QLocale::ShortFormat);
    }

  private:
    const QLocale locale_ = DialogLocale();
};

// Windows a dialog opens of its own (the list of a combo box, a context menu, the file dialog's
// question whether to replace a file) do not inherit its palette: while the dialog lives, each
// such window gets the dialog's palette and locale as it is shown.
class OwnWindowsStyle : public QObject {
  public:
    static constexpr const char* kName = "dialogOwnWindowsStyle";

    explicit OwnWindowsStyle(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {
        setObjectName(QLatin1String(kName));
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* shown = static_cast<QWidget*>(watched);
        if (shown == &dialog_ || !shown->isWindow()) return false;
        for (QWidget* up = shown->parentWidget(); up; up = up->parentWidget()) {
            if (up != &dialog_) continue;
            shown->setPalette(dialog_.palette());
            shown->setLocale(dialog_.locale());
            // A combo box's list draws its entries as menu items, taking every colour its
            // own palette does not set from the application's menus.
            for (QAbstractItemView* list : shown->findChildren<QAbstractItemView*>())
                list->setPalette(dialog_.palette());
            break;
        }
        return false;
    }

  private:
    QWidget& dialog_;
};

}  // namespace

QPalette DialogPalette() {
    QPalette p;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, kGround);
        p.setColor(group, QPalette::WindowText, kCaption);
        p.setColor(group, QPalette::Base, kWell);
        p.setColor(group, QPalette::AlternateBase, kWellAlternate);
        p.setColor(group, QPalette::Text, kCaption);
        p.setColor(group, QPalette::PlaceholderText, kCaptionDim);
        p.setColor(group, QPalette::Button, kGroundLight);
        p.setColor(group, QPalette::ButtonText, kCaption);
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Highlight, kAccent);
        p.setColor(group, QPalette::HighlightedText, kGround);
        p.setColor(group, QPalette::Link, kAccent);
        p.setColor(group, QPalette::LinkVisited, kAccent.lighter(115));
        p.setColor(group, QPalette::ToolTipBase, kGroundLight);
        p.setColor(group, QPalette::ToolTipText, kCaption);
        // The bevels, frames and scroll bar grooves the style draws from the button colour.
        p.setColor(group, QPalette::Light, kGroundLight.lighter(170));
        p.setColor(group, QPalette::Midlight, kGroundLight.lighter(130));
        p.setColor(group, QPalette::Mid, kGroundLight.darker(130));
        p.setColor(group, QPalette::Dark, kWell);
        p.setColor(group, QPalette::Shadow, Qt::black);
    }
    // Disabled controls keep their place on the ground, with dimmed but readable captions.
    const QPalette::ColorGroup off = QPalette::Disabled;
    p.setColor(off, QPalette::Window, kGround);
    p.setColor(off, QPalette::WindowText, kCaptionDim);
    p.setColor(off, QPalette::Base, kGround);
    p.setColor(off, QPalette::AlternateBase, kGround);
    p.setColor(off, QPalette::Text, kCaptionDim);
    p.setColor(off, QPalette::PlaceholderText, kCaptionDim);
    p.setColor(off, QPalette::Button, kDisabledButton);
    p.setColor(off, QPalette::ButtonText, kCaptionDim);
    p.setColor(off, QPalette::BrightText, kCaptionDim);
    p.setColor(off, QPalette::Highlight, kDisabledButton);
    p.setColor(off, QPalette::HighlightedText, kCaptionDim);
    p.setColor(off, QPalette::Link, kCaptionDim);
    p.setColor(off, QPalette::LinkVisited, kCaptionDim);
    p.setColor(off, QPalette::Light, kDisabledButton.lighter(130));
    p.setColor(off, QPalette::Midlight, kDisabledButton.lighter(115));
    p.setColor(off, QPalette::Mid, kDisabledButton.darker(130));
    p.setColor(off, QPalette::Dark, kWell);
    p.setColor(off, QPalette::Shadow, Qt::black);
    return p;
}

QLocale DialogLocale() {
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

void ApplyDialogStyle(QWidget& dialog) {
    dialog.setPalette(DialogPalette());
    dialog.setLocale(DialogLocale());
    if (!dialog.findChild<QObject*>(QLatin1String(OwnWindowsStyle::kName),
                                    Qt::FindDirectChildrenOnly))
        new OwnWindowsStyle(dialog);
}

void ApplyFileDialogStyle(QFileDialog& dialog) {
    // A desktop's own dialog would take neither the look nor the Japanese details.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ApplyDialogStyle(dialog);
    dialog.setProxyModel(new JapaneseFileDetails(&dialog));
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

}  // namespace lumetra
