// Qt's standard dialogs in the trainer: with Qt's Japanese translations installed the host's
// message boxes name their buttons in Japanese; the training font's dialog lists only scalable
// fonts that draw Japanese, opens on the regular style of the font a Windows-era face name is
// mapped to and offers no size.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/font_dialog.h"
#include "platform/fonts.h"
#include "platform/qt_host.h"
#include "platform/qt_translations.h"

namespace lumetra {
namespace {

class StandardDialogs : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        translated_ = InstallJapaneseQtTranslations(*qApp);
        fonts::InstallFontSubstitutions();
    }
    static bool translated_;
};
bool StandardDialogs::translated_ = false;

// The texts of the buttons of the box the host shows, read while it is open; the box is then
// answered with its last button.
std::vector<std::string> ButtonTexts(MsgButtons buttons) {
    std::vector<std::string> texts;
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QList<QAbstractButton*> shown = box->buttons();
        std::sort(shown.begin(), shown.end(), [box](QAbstractButton* a, QAbstractButton* b) {
            return box->standardButton(a) < box->standardButton(b);
        });
        for (QAbstractButton* b : shown) texts.push_back(b->text().remove('&').toStdString());
        shown.back()->click();
    });
    QtHost host;
    host.MessageBox("確認してください。", "確認", MsgIcon::Question, buttons);
    return texts;
}

TEST_F(StandardDialogs, MessageBoxButtonsSpeakJapanese) {
    ASSERT_TRUE(translated_) << "qtbase_ja.qm (qt6-translations-l10n) was not loaded";
    // In the order of Qt's button values; Qt's Japanese texts carry their access key in
    // brackets, "はい(&Y)".
    const struct {
        const char* name;
        MsgButtons buttons;
        std::vector<std::string> texts;
    } cases[] = {
        {"Ok", MsgButtons::Ok, {"OK"}},
        {"OkCancel", MsgButtons::OkCancel, {"OK", "キャンセル"}},
        {"YesNo", MsgButtons::YesNo, {"はい(Y)", "いいえ(N)"}},
        {"YesNoCancel", MsgButtons::YesNoCancel, {"はい(Y)", "いいえ(N)", "キャンセル"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ButtonTexts(c.buttons), c.texts) << c.name;
}

TEST_F(StandardDialogs, AOneWordBoxIsWiderThanItsCaption) {
    int width = 0;
    QTimer::singleShot(0, [&width] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        width = box->width();
        box->buttons().front()->click();
    });
    QtHost host;
    host.MessageBox("春", "正解確認", MsgIcon::None, MsgButtons::Ok);
    EXPECT_GE(width, 280);
}

TEST_F(StandardDialogs, FontDialogListsScalableJapaneseFontsAndOpensOnTheMappedFont) {
    const QString mapped = fonts::ResolvedFamily("ＭＳ 明朝");
    ASSERT_TRUE(QFontDatabase::writingSystems(mapped).contains(QFontDatabase::Japanese))
        << "no Japanese font installed for ＭＳ 明朝: " << mapped.toStdString();

    const auto dialog = MakeTrainingFontDialog(FontChoice{"ＭＳ 明朝", 13}, nullptr);
    EXPECT_EQ(dialog->currentFont().family(), mapped);

    // The first list of Qt's font dialog is its family list.
    const QList<QListView*> lists = dialog->findChildren<QListView*>();
    ASSERT_FALSE(lists.isEmpty());
    const QAbstractItemModel* families = lists.first()->model();
    ASSERT_GT(families->rowCount(), 0);
    bool mappedListed = false;
    for (int row = 0; row < families->rowCount(); ++row) {
        const QString family = families->index(row, 0).data().toString();
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
            << family.toStdString();
        EXPECT_TRUE(QFontDatabase::isScalable(family)) << family.toStdString();
        mappedListed = mappedListed || family == mapped;
    }
    EXPECT_TRUE(mappedListed);
    if (QFontDatabase::families().contains("DejaVu Sans")) {
        EXPECT_EQ(families
                      ->match(families->index(0, 0), Qt::DisplayRole, "DejaVu Sans", 1,
                              Qt::MatchFixedString)
                      .size(),
                  0);
    }
}

// The style list is the one that lists the styles of the current family.
QListView* StyleList(QFontDialog& dialog) {
    const QStringList styles = QFontDatabase::styles(dialog.currentFont().family());
    for (QListView* list : dialog.findChildren<QListView*>()) {
        const QAbstractItemModel* model = list->model();
        if (model && model->rowCount() == styles.size() && model->rowCount() > 1 &&
            styles.contains(model->index(0, 0).data().toString()))
            return list;
    }
    return nullptr;
}

TEST_F(StandardDialogs, FontDialogOpensOnTheRegularStyleAndOffersNoSize) {
    for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
        SCOPED_TRACE(face);
        const QString mapped = fonts::ResolvedFamily(face);
        if (QFontDatabase::styles(mapped).size() < 2) continue;  // nothing to preselect wrongly
        const auto dialog = MakeTrainingFontDialog(FontChoice{face, 13}, nullptr);
        dialog->show();
        const QFont current = dialog->currentFont();
        EXPECT_EQ(current.family(), mapped);
        EXPECT_EQ(current.weight(), QFont::Normal);
        EXPECT_FALSE(current.italic());
        EXPECT_EQ(current.pointSize(), 10);
        QListView* styles = StyleList(*dialog);
        ASSERT_NE(styles, nullptr);
        const QString style = styles->currentIndex().data().toString();
        EXPECT_EQ(QFontDatabase::weight(mapped, style), QFont::Normal) << style.toStdString();

        // No size to type, pick or read a caption of.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            bool number = false;
            edit->text().toInt(&number);
            EXPECT_FALSE(edit->isVisible() && number) << edit->text().toStdString();
        }
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->isVisible() && label->buddy()) {
                EXPECT_TRUE(label->buddy()->isVisible()) << label->text().toStdString();
            }
        }
        int visibleLists = 0;
        for (QListView* list : dialog->findChildren<QListView*>())
            visibleLists += list->isVisible();
        EXPECT_EQ(visibleLists, 2);  // the families and the styles

        // Another face keeps the fixed size, and that is what the host hands back.
        const QList<QListView*> lists = dialog->findChildren<QListView*>();
        const QAbstractItemModel* families = lists.first()->model();
        ASSERT_GT(families->rowCount(), 1);
        const QModelIndex other =
            families->index(lists.first()->currentIndex().row() == 0 ? 1 : 0, 0);
        lists.first()->setCurrentIndex(other);
        EXPECT_EQ(dialog->currentFont().family(), other.data().toString());
        EXPECT_EQ(dialog->currentFont().pointSize(), 10);
    }
}

}  // namespace
}  // namespace lumetra
