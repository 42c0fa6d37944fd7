// Qt's standard dialogs in the trainer: with Qt's Japanese translations installed the host's
// message boxes name their buttons in Japanese; the training font's dialog lists only scalable
// fonts that draw Japanese and opens on the font a Windows-era face name is mapped to.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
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

}  // namespace
}  // namespace lumetra
