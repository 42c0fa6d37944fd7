// The launcher's display settings panel: labels, dialogs, direction, character sizes, and the
// panel inside the launcher refreshed by the user reload.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "launcher/display_settings.h"
#include "launcher/top_panel.h"
#include "platform/paths.h"
#include "platform/picture_control.h"
#include "platform/sjis.h"
#include "tests/gui/launcher_fixture.h"

namespace lumetra {
namespace {

using testing_support::WriteFile;

// Turns a UTF-8 literal into the CP932 bytes that UserData holds, so expected values can be
// compared with stored ones byte for byte.
std::string Sjis(const char* utf8) {
    return sjis::FromUtf8(utf8);
}

// The limit counts bytes, not characters, and includes the three dots: with 13, text that is too
// long keeps at most 10 bytes of its own. When the tenth byte would be half of a double-byte
// character, that character is dropped whole and the result is 12 bytes long.
TEST(ShortenForLabel, CutsToTheByteCountWithoutSplittingACharacter) {
    const struct {
        std::string in;
        size_t n;
        std::string out;
    } cases[] = {
        {"", 13, ""},
        {Sjis("ごんぎつね"), 13, Sjis("ごんぎつね")},   // 10 bytes fit
        {"abcdefghijklm", 13, "abcdefghijklm"},         // exactly 13
        {"abcdefghijklmnopqrst", 13, "abcdefghij..."},  // 20 single bytes
        // Seven double-byte characters: the first 10 bytes end on a character's end.
        {Sjis("あいうえおかき"), 13, Sjis("あいうえお") + "..."},
        // One single byte first: byte 10 is the first byte of お, so the cut moves before it.
        {"a" + Sjis("あいうえおかき"), 13, "a" + Sjis("あいうえ") + "..."},
        // A trail byte in the lead-byte range ("ぁ" is 0x82 0x9F) is not taken for a lead byte.
        {"a" + Sjis("ぁぁぁぁぁぁぁ"), 13, "a" + Sjis("ぁぁぁぁ") + "..."},
    };
    for (const auto& c : cases) {
        // ShortenForLabel edits its argument in place, so each case works on a copy and c.in stays
        // intact for the failure message, which is converted back to UTF-8 to be readable.
        std::string s = c.in;
        ShortenForLabel(s, c.n);
        EXPECT_EQ(s, c.out) << sjis::ToUtf8(c.in);
        EXPECT_LE(s.size(), c.n);
    }
}

// The lowest byte is red, the next green and the third blue. 0x0A0B0C therefore reads
// R[c]-G[b]-B[a], and 255 is pure red.
TEST(ColourText, LowerCaseHexWithoutLeadingZeros) {
    EXPECT_EQ(ColourText(16777215), "R[ff]-G[ff]-B[ff]");
    EXPECT_EQ(ColourText(0), "R[0]-G[0]-B[0]");
    EXPECT_EQ(ColourText(255), "R[ff]-G[0]-B[0]");
    EXPECT_EQ(ColourText(0x0A0B0C), "R[c]-G[b]-B[a]");
}

// Fixture for a panel standing alone in a plain widget. The panel works on the globals UserData,
// ContentsFolder and CurriculumSlots, so SetUp gives them known values before a test builds
// anything. Sound effects and direction changes are recorded in vectors instead of being carried
// out.
class DisplaySettingsTest : public testing_support::StartFolderTest {
  protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        ContentsFolder = folder_ / "contents";
        // A stored path is CP932 with backslashes. The label is expected to show only the file
        // name, without folder or extension.
        UserData.UD_TEXT = paths::ToStored(folder_) + "\\contents\\" + Sjis("ごんぎつね.tav");
        UserData.UD_FONT = Sjis("ＭＳ 明朝");
        UserData.UD_FCOL = 255;
        UserData.UD_BCOL = 0;
        // 1 is vertical text and 0 horizontal, as the marker positions checked below show.
        UserData.UD_BKDR = 1;
        // The lambda captures this fixture, so TearDown has to clear the global slot; otherwise it
        // would keep pointing at a destroyed object.
        CurriculumSlots.SetTextDirection = [this](int32_t d) { directions.push_back(d); };
        host_ptr = &host_;
    }
    void TearDown() override {
        panel_.reset();
        CurriculumSlots.SetTextDirection = nullptr;
        StartFolderTest::TearDown();
    }
    // Builds a new panel from the current UserData. A second call destroys the previous parent
    // widget and the controls in it, so a reference from an earlier call must not be used
    // afterwards.
    DisplaySettingsPanel& Make() {
        panel_ = std::make_unique<QWidget>();
        panel_->resize(240, 256);
        display = new DisplaySettingsPanel(panel_.get(), [this](int e) { effects.push_back(e); });
        panel_->show();
        return *display;
    }
    QString Text(QLabel* l) { return l->text(); }
    // Sends the press and the release straight to the edit. sendEvent returns only after the event
    // is handled, so results can be checked at once without running an event loop.
    void Key(QLineEdit* e, int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(e, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(e, &release);
    }
    // Empties the edit, then enters the text one key at a time, so the panel reacts to every
    // intermediate value as it would to a user. Passing the character code as the key works for
    // digits, whose Qt key codes equal their character codes.
    void Type(QLineEdit* e, const QString& s) {
        e->setFocus();
        e->selectAll();
        e->del();
        for (QChar c : s) Key(e, c.unicode(), QString(c));
    }

    std::unique_ptr<QWidget> panel_;
    DisplaySettingsPanel* display = nullptr;
    SimulatedHost* host_ptr = nullptr;
    std::vector<int> effects;
    std::vector<int32_t> directions;
};

TEST_F(DisplaySettingsTest, ControlsSitInThePanelAndShowTheUserData) {
    auto& d = Make();
    EXPECT_EQ(d.imgDir->geometry(), QRect(112, 162, 73, 16));
    EXPECT_EQ(d.lblTrnText->text(), QString::fromUtf8("ごんぎつね"));
    EXPECT_EQ(d.lblFontName->text(), QString::fromUtf8("ＭＳ 明朝"));
    EXPECT_EQ(d.lblFontCol->text(), "R[ff]-G[0]-B[0]");
    EXPECT_EQ(d.lblBackColor->text(), "R[0]-G[0]-B[0]");
    EXPECT_EQ(d.DirIndi->x(), kDirIndiVertical);
    EXPECT_EQ(d.sizeEdits[0]->text(), "15");
    EXPECT_EQ(d.sizeEdits[1]->text(), "27");
    EXPECT_EQ(d.sizeEdits[2]->text(), "39");
    for (QLabel* l : {d.lblTrnText, d.lblFontName, d.lblFontCol, d.lblBackColor})
        EXPECT_EQ(l->toolTip(), QString::fromUtf8(kDisplayHint));
    // The object names matter beyond this test: the launcher test at the end finds controls by
    // them.
    for (const char* name : {"lblTrnText", "lblFontName", "lblFontCol", "lblBackColor", "imgINI",
                             "imgDir", "DirIndi", "edtLarge", "edtMiddle", "edtSmall"})
        EXPECT_NE(panel_->findChild<QWidget*>(name), nullptr) << name;

    // Writing to UserData alone does not update the controls; RefreshDisplayPanel does. The
    // 20-character base name loses its extension and is then cut to 13 bytes.
    UserData.UD_TEXT = "contents\\abcdefghijklmnopqrst.tav";
    UserData.UD_BKDR = 0;
    d.RefreshDisplayPanel();
    EXPECT_EQ(d.lblTrnText->text(), "abcdefghij...");
    EXPECT_EQ(d.DirIndi->x(), kDirIndiHorizontal);
}

TEST_F(DisplaySettingsTest, ChosenTextIsStoredAndLaterDialogsStartInItsFolder) {
    auto& d = Make();
    const auto other = folder_ / "mine" / "text01.tav";
    // The file has to exist, because a chosen path that is not on disk is refused with a warning.
    WriteFile(other, "abc");
    host_.QueueFileAnswer(other);
    // A real mouse click checks that the label is connected to its handler; later steps call the
    // handler directly.
    QTest::mouseClick(d.lblTrnText, Qt::LeftButton);
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    const FileDialogRequest& r = host_.FileDialogs()[0];
    EXPECT_EQ(r.title, "訓練用テキストファイルの設定");
    EXPECT_EQ(r.filter, "テキスト (*.tav)|*.TAV|すべて表示|*.*");
    EXPECT_EQ(r.startFolder, folder_ / "contents");
    EXPECT_TRUE(r.fileName.empty());
    EXPECT_TRUE(r.mustExist);
    EXPECT_EQ(effects, std::vector<int>{10});
    EXPECT_EQ(UserData.UD_TEXT, paths::ToStored(other));
    EXPECT_EQ(d.lblTrnText->text(), "text01");
    EXPECT_EQ(ContentsFolder, folder_ / "mine");

    // An empty answer stands for a cancelled dialog. The stored text stays, while the dialog
    // already opens in the folder of the previous choice.
    host_.QueueFileAnswer(std::nullopt);
    d.lblTrnTextClick();
    EXPECT_EQ(host_.FileDialogs().back().startFolder, folder_ / "mine");
    EXPECT_EQ(UserData.UD_TEXT, paths::ToStored(other));
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(DisplaySettingsTest, VanishedTextFileWarnsAndChangesNothing) {
    auto& d = Make();
    const std::string before = UserData.UD_TEXT;
    // This file is never created, so the dialog's answer names something missing.
    host_.QueueFileAnswer(folder_ / "gone.tav");
    d.lblTrnTextClick();
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].text, "指定されたファイルが見つかりません。");
    EXPECT_EQ(host_.MessageBoxes()[0].caption, "確認");
    EXPECT_EQ(host_.MessageBoxes()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(UserData.UD_TEXT, before);
    EXPECT_EQ(ContentsFolder, folder_ / "contents");
    EXPECT_EQ(d.lblTrnText->text(), QString::fromUtf8("ごんぎつね"));
}

TEST_F(DisplaySettingsTest, TextNameOutsideCp932IsRefused) {
    auto& d = Make();
    const std::string before = UserData.UD_TEXT;
    const auto file = folder_ / "contents" / "\xF0\x9F\x98\x80.tav";  // an emoji
    // The file is really written, so the refusal can only come from its name, which has no CP932
    // form to store.
    WriteFile(file, "x");
    host_.QueueFileAnswer(file);
    d.lblTrnTextClick();
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(UserData.UD_TEXT, before);
}

TEST_F(DisplaySettingsTest, FontAndColourDialogsStoreOnOkOnly) {
    auto& d = Make();
    host_.QueueFontAnswer(std::nullopt);
    d.lblFontNameClick();
    EXPECT_EQ(UserData.UD_FONT, Sjis("ＭＳ 明朝"));
    host_.QueueFontAnswer(FontChoice{"IPAGothic", 13});
    QTest::mouseClick(d.lblFontName, Qt::LeftButton);
    EXPECT_EQ(UserData.UD_FONT, "IPAGothic");
    EXPECT_EQ(d.lblFontName->text(), "IPAGothic");
    // CP932 cannot hold this font name, so it is refused with one message box and the previous
    // font stays. The cancelled dialog before it showed none.
    host_.QueueFontAnswer(FontChoice{"\xF0\x9F\x98\x80 Font", 13});
    d.lblFontNameClick();
    EXPECT_EQ(UserData.UD_FONT, "IPAGothic");
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);

    host_.QueueColourAnswer(std::nullopt);
    d.ColourLabelClick(1);
    EXPECT_EQ(UserData.UD_FCOL, 255);
    host_.QueueColourAnswer(0x00FF00u);
    QTest::mouseClick(d.lblFontCol, Qt::LeftButton);
    EXPECT_EQ(UserData.UD_FCOL, 0x00FF00);
    EXPECT_EQ(d.lblFontCol->text(), "R[0]-G[ff]-B[0]");
    host_.QueueColourAnswer(16777215u);
    QTest::mouseClick(d.lblBackColor, Qt::LeftButton);
    EXPECT_EQ(UserData.UD_BCOL, 16777215);
    EXPECT_EQ(d.lblBackColor->text(), "R[ff]-G[ff]-B[ff]");
    // Three font and three colour requests give six effects: the sound also plays when the dialog
    // is cancelled or the answer refused.
    EXPECT_EQ(effects.size(), 6u);
}

TEST_F(DisplaySettingsTest, DirectionPictureHalvesChooseTheDirectionAndReachTheReader) {
    auto& d = Make();
    const struct {
        int x;
        int32_t dir;
        int marker;
    } cases[] = {{50, 0, 152}, {39, 1, 115}, {40, 0, 152}, {0, 1, 115}, {72, 0, 152}};
    for (const auto& c : cases) {
        QTest::mousePress(d.imgDir, Qt::LeftButton, {}, QPoint(c.x, 8));
        QTest::mouseRelease(d.imgDir, Qt::LeftButton, {}, QPoint(c.x, 8));
        EXPECT_EQ(UserData.UD_BKDR, c.dir) << c.x;
        EXPECT_EQ(d.DirIndi->x(), c.marker) << c.x;
        ASSERT_FALSE(directions.empty());
        EXPECT_EQ(directions.back(), c.dir) << c.x;
    }
    // One call for each click: press and release together must not report the direction twice.
    EXPECT_EQ(directions.size(), 5u);
    // The parentheses matter: this is five elements of value 10, whereas braces would give the two
    // elements 5 and 10.
    EXPECT_EQ(effects, std::vector<int>(5, 10));
}

TEST_F(DisplaySettingsTest, CharacterSizesAreKeptBetweenEightAndFifty) {
    auto& d = Make();
    QLineEdit* large = d.sizeEdits[0];
    QLineEdit* small = d.sizeEdits[2];
    // A value below 8 is left in the edit but not stored, since it may be the start of a longer
    // number.
    Type(large, "7");
    EXPECT_EQ(UserData.UD_CHR1, 15);
    EXPECT_EQ(large->text(), "7");
    // "6" waits in the same way; "60" is then above the limit, so 50 is both stored and written
    // back into the edit.
    Type(large, "60");
    EXPECT_EQ(UserData.UD_CHR1, 50);
    EXPECT_EQ(large->text(), "50");
    Type(large, "12");  // "1" alone is below 8 and waits for the next digit
    EXPECT_EQ(UserData.UD_CHR1, 12);
    Key(large, Qt::Key_Up);
    EXPECT_EQ(UserData.UD_CHR1, 13);
    EXPECT_EQ(large->text(), "13");

    // The arrow keys step by one and stop at the limits: Down at 8 stays 8, and Up at 50 stays 50.
    Type(small, "8");
    Key(small, Qt::Key_Down);
    EXPECT_EQ(UserData.UD_CHR3, 8);
    EXPECT_EQ(small->text(), "8");
    Type(small, "50");
    Key(small, Qt::Key_Up);
    EXPECT_EQ(UserData.UD_CHR3, 50);

    // Enter and Escape are dropped; an empty edit changes nothing.
    Key(small, Qt::Key_Return, "\r");
    Key(small, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(small->text(), "50");
    small->clear();
    Key(small, Qt::Key_Up);
    EXPECT_EQ(UserData.UD_CHR3, 50);
    // The middle size was never edited, so it must still have its starting value: each edit writes
    // only its own field.
    EXPECT_EQ(UserData.UD_CHR2, 27);
}

TEST_F(DisplaySettingsTest, MissingPanelPictureKeepsTheBuiltInOneAndAPresentOneIsLoaded) {
    auto& first = Make();
    EXPECT_FALSE(first.imgINI->Picture().isNull());
    QImage own(240, 256, QImage::Format_RGB32);
    own.fill(QColor(1, 2, 3));
    std::filesystem::create_directories(folder_ / "images");
    // BMP keeps the colour exactly, which the pixel comparison below depends on.
    own.save(QString::fromStdString((folder_ / "images" / kDisplayPanelPicture).string()), "BMP");
    // Building the panel again picks up the picture now on disk. From here on, first refers to a
    // destroyed panel.
    auto& second = Make();
    EXPECT_EQ(second.imgINI->Picture().pixelColor(5, 5), QColor(1, 2, 3));
}

TEST_F(DisplaySettingsTest, LauncherBuildsThePanelAndTheUserReloadRefreshesIt) {
    WriteImages();
    MakeUserFolder();
    TopPanelPeers peers;
    // The callback has to be set before peers is moved into the launcher.
    peers.PlayEffect = [this](int e) { effects.push_back(e); };
    TTopPanel launcher(std::move(peers));
    auto* ini = launcher.findChild<QWidget*>("pnlINI");
    ASSERT_NE(ini, nullptr);
    auto* label = ini->findChild<QLabel*>("lblFontCol");
    ASSERT_NE(label, nullptr);
    // Compared with what UD_FCOL holds now rather than with a fixed colour, so the check does not
    // depend on whether building the launcher changed it.
    EXPECT_EQ(label->text(), QString::fromStdString(ColourText(UserData.UD_FCOL)));
    UserData.UD_FCOL = 255;
    ASSERT_TRUE(CurriculumSlots.DrawDisplayPanel);
    // Runs the refresh through the hook, the route the user reload takes, instead of calling the
    // panel directly.
    CallHook(CurriculumSlots.DrawDisplayPanel);
    EXPECT_EQ(label->text(), "R[ff]-G[0]-B[0]");
    // Drops any effects recorded so far, so that the last check sees only the one from the press.
    effects.clear();
    // Column 60 lies in the horizontal half. No release is sent: the press alone sets the
    // direction and plays the effect.
    QTest::mousePress(ini->findChild<PictureControl*>("imgDir"), Qt::LeftButton, {}, QPoint(60, 8));
    EXPECT_EQ(UserData.UD_BKDR, 0);
    EXPECT_EQ(effects, std::vector<int>{10});
}

}  // namespace
}  // namespace lumetra
