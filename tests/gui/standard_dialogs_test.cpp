// Qt's standard dialogs in the trainer: with Qt's Japanese translations installed the host's
// message boxes name their buttons in Japanese; the training font's dialog lists only scalable
// fonts that draw Japanese, opens on the regular style of the font a Windows-era face name is
// mapped to and offers no size. Every box and dialog the host shows has the trainer's dark look
// and writes dates in Japanese, leaving the application's own palette alone.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_style.h"
#include "platform/font_dialog.h"
#include "platform/fonts.h"
#include "platform/qt_host.h"
#include "platform/qt_translations.h"

namespace lumetra {
namespace {

// Shared base of both fixtures here. The translations and the font substitutions act on the whole
// application, so they are set up once per suite and need a QApplication that already exists.
// HostDialogs inherits the set-up, and Google Test runs it again for that suite. The result is
// stored rather than asserted, so missing translations fail only the test that asks for them.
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
    // Queued before the box opens, because MessageBox blocks until the box is answered: the timer
    // fires inside the box's own event loop. If no message box is active then, texts stays empty
    // and the caller's comparison fails.
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QList<QAbstractButton*> shown = box->buttons();
        // Button layout differs between desktops, so the buttons are put in the order of their
        // enum values: Ok, Yes, No, Cancel. YesNoCancel therefore reads the same everywhere.
        std::sort(shown.begin(), shown.end(), [box](QAbstractButton* a, QAbstractButton* b) {
            return box->standardButton(a) < box->standardButton(b);
        });
        for (QAbstractButton* b : shown) texts.push_back(b->text().remove('&').toStdString());
        // After the sort this is Cancel, or No for YesNo. The click closes the box, which lets
        // MessageBox below return.
        shown.back()->click();
    });
    QtHost host;
    host.MessageBox("確認してください。", "確認", MsgIcon::Question, buttons);
    return texts;
}

TEST_F(StandardDialogs, MessageBoxButtonsSpeakJapanese) {
    // Stops here when the translations are absent, so the cause is reported once and not as four
    // mismatched button lists.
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
    // The title bar holds the caption beside the desktop's icon and buttons.
    for (const char* caption : {"正解確認", "データに異常があります！"}) {
        SCOPED_TRACE(caption);
        // Both stay 0 if the timer finds no message box, and the checks on width then fail instead
        // of passing unnoticed.
        int width = 0, captionWidth = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Measured inside the timer, while the box is laid out and on screen; the click that
            // follows closes it.
            width = box->width();
            captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
            box->buttons().front()->click();
        });
        QtHost host;
        host.MessageBox("春", caption, MsgIcon::None, MsgButtons::Ok);
        // The two bounds work together: 280 is the floor for short captions, and the second takes
        // over once a caption is wider than 80 pixels, as 80 + 200 = 280.
        EXPECT_GE(width, 280);
        EXPECT_GE(width, captionWidth + 200);
    }
}

TEST_F(StandardDialogs, FontDialogListsScalableJapaneseFontsAndOpensOnTheMappedFont) {
    const QString mapped = fonts::ResolvedFamily("ＭＳ 明朝");
    // A precondition on the machine, not on the dialog: without a Japanese font behind the face
    // name the checks below could not hold.
    ASSERT_TRUE(QFontDatabase::writingSystems(mapped).contains(QFontDatabase::Japanese))
        << "no Japanese font installed for ＭＳ 明朝: " << mapped.toStdString();

    const auto dialog = MakeTrainingFontDialog(FontChoice{"ＭＳ 明朝", 13}, nullptr);
    EXPECT_EQ(dialog->currentFont().family(), mapped);

    // The first list of Qt's font dialog is its family list.
    const QList<QListView*> lists = dialog->findChildren<QListView*>();
    ASSERT_FALSE(lists.isEmpty());
    const QAbstractItemModel* families = lists.first()->model();
    ASSERT_GT(families->rowCount(), 0);
    // The loop rejects unsuitable families but would not notice that the mapped one is absent, so
    // its presence is tracked separately.
    bool mappedListed = false;
    for (int row = 0; row < families->rowCount(); ++row) {
        const QString family = families->index(row, 0).data().toString();
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
            << family.toStdString();
        EXPECT_TRUE(QFontDatabase::isScalable(family)) << family.toStdString();
        mappedListed = mappedListed || family == mapped;
    }
    EXPECT_TRUE(mappedListed);
    // A named counterexample, checked only where it is installed: this font is scalable but draws
    // no Japanese. MatchFixedString compares whole names without regard to case, so "DejaVu Sans
    // Mono" would not count as a hit.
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
    // Finds the list by its contents: as many rows as the current family has styles, more than
    // one, and a first row that is one of those styles. A family with a single style gives null,
    // so callers must leave such families out.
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
        // StyleList also depends on this, as it finds nothing for a family with one style.
        if (QFontDatabase::styles(mapped).size() < 2) continue;  // nothing to preselect wrongly
        const auto dialog = MakeTrainingFontDialog(FontChoice{face, 13}, nullptr);
        // Shown without blocking, so no timer is needed. The visibility checks below rely on it:
        // the children of a dialog that was never shown all report themselves invisible.
        dialog->show();
        const QFont current = dialog->currentFont();
        EXPECT_EQ(current.family(), mapped);
        EXPECT_EQ(current.weight(), QFont::Normal);
        EXPECT_FALSE(current.italic());
        // The choice passed in says 13, while the dialog's font is expected at 10 points; the same
        // value is checked again after the family changes.
        EXPECT_EQ(current.pointSize(), 10);
        QListView* styles = StyleList(*dialog);
        ASSERT_NE(styles, nullptr);
        const QString style = styles->currentIndex().data().toString();
        // Asks the font database for the weight of the selected style instead of comparing names,
        // since the regular style is called differently from font to font.
        EXPECT_EQ(QFontDatabase::weight(mapped, style), QFont::Normal) << style.toStdString();

        // No size to type, pick or read a caption of.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            bool number = false;
            // toInt accepts the text only if all of it is an integer: "10" in a visible field
            // fails the test, while a family or style name passes.
            edit->text().toInt(&number);
            EXPECT_FALSE(edit->isVisible() && number) << edit->text().toStdString();
        }
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // A label's buddy is the control it captions. A visible caption whose control is
            // hidden would be left pointing at nothing; labels without a buddy are passed over.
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
        // Takes row 1 when row 0 is current and row 0 otherwise, so the choice is a real change of
        // family. The check for more than one row above makes both rows valid.
        const QModelIndex other =
            families->index(lists.first()->currentIndex().row() == 0 ? 1 : 0, 0);
        lists.first()->setCurrentIndex(other);
        EXPECT_EQ(dialog->currentFont().family(), other.data().toString());
        EXPECT_EQ(dialog->currentFont().pointSize(), 10);
    }
}

// Qt's file dialog keeps its recent folders and its columns in the user's settings: here they go
// to a folder of the test's own.
class HostDialogs : public StandardDialogs {
  protected:
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid());
        // The path applies to QSettings objects created afterwards, so it has to be set before a
        // test body opens a dialog.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }
    void TearDown() override {
        // The path is process-wide and QSettings offers no way to read the old one back, so the
        // user's configuration folder is named again. Otherwise later tests would use a temporary
        // folder that is already gone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

  private:
    // Created with the fixture object, so each test starts with empty settings; it is deleted with
    // the object, after TearDown.
    QTemporaryDir settings_;
};

// Runs read on the box or dialog that show opens, while it is open, and then closes it.
void WhileOpen(const std::function<void()>& show, const std::function<void(QDialog&)>& read) {
    bool opened = false;
    // Must be queued before show, which blocks until the dialog closes. An ASSERT that fails
    // inside read leaves only read, so reject still runs and show can return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        opened = true;
        read(*dialog);
        dialog->reject();
    });
    show();
    // Without this, a dialog that never appeared would pass, because none of the checks in read
    // would have run.
    EXPECT_TRUE(opened);
}

// The contrast ratio of two colours as the web's accessibility guidelines measure it.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        // Undoes the sRGB curve, so that channel values are proportional to light: 0.5 becomes
        // ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Lighter over darker, so the order of the arguments does not matter. White on black gives
    // 1.05 / 0.05 = 21 and equal colours give 1; white on the mid grey above gives 1.05 / 0.264,
    // about 4.0, which would miss the 4.5 asked for below.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(HostDialogs, EveryBoxAndDialogIsDarkReadableAndJapanese) {
    // Taken before any dialog opens, to be compared with the application's state after all of them
    // have closed.
    const QPalette appPalette = QApplication::palette();
    const QLocale appLocale;
    // Checked by itself first: comparing the widgets with it shows only that they agree, not that
    // the colours are dark.
    const QPalette dark = DialogPalette();
    // The trainer's navy ground with light text.
    EXPECT_LT(dark.color(QPalette::Window).lightness(), 60);
    EXPECT_GT(dark.color(QPalette::WindowText).lightness(), 200);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtHost host;
    const struct {
        const char* name;
        std::function<void()> show;
    } cases[] = {
        {"message box",
         [&] {
             host.MessageBox("確認してください。", "確認", MsgIcon::Warning, MsgButtons::YesNo);
         }},
        {"open dialog",
         [&] {
             FileDialogRequest open;
             open.title = "開く";
             open.startFolder = folder.path().toStdString();
             host.FileDialog(open);
         }},
        {"save dialog",
         [&] {
             FileDialogRequest save;
             save.mode = FileDialogRequest::Mode::Save;
             save.title = "保存";
             save.startFolder = folder.path().toStdString();
             save.fileName = "記録.txt";
             host.FileDialog(save);
         }},
        {"font dialog",
         [&] {
             host.FontDialog(FontChoice{"ＭＳ 明朝", 13});
         }},
        {"colour dialog", [&] { host.ColourDialog(0x3060C0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhileOpen(c.show, [&](QDialog& dialog) {
            EXPECT_EQ(dialog.locale(), DialogLocale());
            // The dialog and the controls inside it draw with the dark palette.
            std::vector<QWidget*> parts{&dialog};
            // The search goes through all levels of children. Hidden controls are skipped, and so
            // are children that are windows of their own, such as a combo box's list, which has
            // its own test below.
            for (QWidget* w : dialog.findChildren<QWidget*>())
                if (w->isVisible() && w->isWindow() == false) parts.push_back(w);
            for (QWidget* w : parts) {
                const QPalette p = w->palette();
                for (const QPalette::ColorRole role :
                     {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                      QPalette::Button, QPalette::ButtonText, QPalette::Highlight}) {
                    // p.color(role) reads the widget's current colour group, so the expected
                    // colour is taken from the same group. A disabled button is thus compared with
                    // the disabled colours and not with the active ones.
                    EXPECT_EQ(p.color(role), dark.color(p.currentColorGroup(), role))
                        << w->metaObject()->className() << " " << w->objectName().toStdString()
                        << " role " << role;
                }
            }
            const QPalette p = dialog.palette();
            const struct {
                QPalette::ColorRole text, ground;
            } pairs[] = {{QPalette::WindowText, QPalette::Window},
                         {QPalette::Text, QPalette::Base},
                         {QPalette::Text, QPalette::AlternateBase},
                         {QPalette::PlaceholderText, QPalette::Base},
                         {QPalette::ButtonText, QPalette::Button},
                         {QPalette::HighlightedText, QPalette::Highlight},
                         {QPalette::Link, QPalette::Base}};
            // Every group is checked, as 4.5 is asked of disabled and inactive text too: seven
            // pairs in three groups make 21 comparisons per dialog.
            for (const QPalette::ColorGroup group :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                for (const auto& pair : pairs) {
                    EXPECT_GE(Contrast(p.color(group, pair.text), p.color(group, pair.ground)), 4.5)
                        << "group " << group << " text " << pair.text << " on " << pair.ground;
                }
            }
            // Disabled captions look disabled.
            EXPECT_NE(p.color(QPalette::Disabled, QPalette::ButtonText),
                      p.color(QPalette::Active, QPalette::ButtonText));
        });
    }
    // The trainer's own windows keep the application's palette and locale.
    EXPECT_EQ(QApplication::palette(), appPalette);
    EXPECT_EQ(QLocale(), appLocale);
}

TEST_F(HostDialogs, FileDialogWritesDatesInJapaneseInColumnsThatFitThem) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Month, day and minute have one digit each, so the expected "2026/03/05 14:07" also proves
    // the padding with zeros.
    const QDateTime modified(QDate(2026, 3, 5), QTime(14, 7));
    const QStringList names{"text01.tav", "text02.tav", "長い名前の訓練用テキスト.tav"};
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 7170 bytes is 7 × 1024 + 2, so the size column has to show a rounded figure in larger
        // units.
        file.write(QByteArray(7170, 'a'));
        // The data has to reach the file before its time is set; a write still buffered until the
        // file closes would replace the modification time.
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    FileDialogRequest request;
    request.title = "訓練用テキストファイルの設定";
    request.startFolder = folder.path().toStdString();
    QtHost host;
    WhileOpen(
        [&] { host.FileDialog(request); },
        [&](QDialog& dialog) {
            // The name Qt's own file dialog gives its detail view; a desktop's native dialog would
            // have no such child.
            auto* view = dialog.findChild<QTreeView*>("treeView");
            ASSERT_NE(view, nullptr);
            // The view shows a proxy on top of the file system model. Files are looked up in the
            // source model and mapped through the proxy to get the text the view displays.
            auto* proxy = qobject_cast<QAbstractProxyModel*>(view->model());
            ASSERT_NE(proxy, nullptr);
            auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
            ASSERT_NE(files, nullptr);
            // The folder is read on Qt's own thread.
            while (files->rowCount(files->index(folder.path())) < names.size()) {
                // Waits for the next sign of progress, then the outer loop counts again, since
                // rows can arrive in several batches. The count and the connections run without
                // handling events in between, so no signal from the model slips past.
                QEventLoop loop;
                QObject::connect(files, &QFileSystemModel::rowsInserted, &loop, &QEventLoop::quit);
                QObject::connect(files, &QFileSystemModel::directoryLoaded, &loop,
                                 &QEventLoop::quit);
                loop.exec();
            }
            // Lets pending events and then the item layout finish, so the widths below are
            // measured with all the files in place.
            QApplication::processEvents();
            view->doItemsLayout();

            const QString file = folder.filePath(names.last());
            // Columns follow QFileSystemModel: 0 name, 1 size, 2 type, 3 date. The file asked
            // about is the one with the long Japanese name.
            const auto shown = [&](int column) {
                return proxy->mapFromSource(files->index(file, column)).data().toString();
            };
            EXPECT_EQ(shown(3).toStdString(), "2026/03/05 14:07");
            EXPECT_EQ(shown(1), DialogLocale().formattedDataSize(7170));

            // Size, type and date are shown whole at the dialog's own size.
            const int margin =
                2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
            for (int column = 1; column <= 3; ++column) {
                EXPECT_GE(view->header()->sectionSize(column),
                          view->fontMetrics().horizontalAdvance(shown(column)) + margin)
                    << shown(column).toStdString();
            }
            // Making room for the other columns must not squeeze the names: theirs stays wider
            // than the size column.
            EXPECT_GT(view->header()->sectionSize(0), view->header()->sectionSize(1));
        });
}

TEST_F(HostDialogs, ListsADialogOpensAsWindowsOfTheirOwnAreDarkToo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FileDialogRequest request;
    request.title = "開く";
    request.filter = "テキスト（*.tav）|*.tav|すべてのファイル（*.*）|*.*";
    request.startFolder = folder.path().toStdString();
    QtHost host;
    WhileOpen([&] { host.FileDialog(request); },
              [&](QDialog& dialog) {
                  auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
                  ASSERT_NE(types, nullptr);
                  // The popup puts the list in a top-level window, which the palette check over a
                  // dialog's visible parts leaves out.
                  types->showPopup();
                  QAbstractItemView* list = types->view();
                  ASSERT_TRUE(list->isVisible());
                  // What the list paints: its chosen entry on the trainer's accent.
                  const QRect chosen = list->visualRect(list->currentIndex());
                  // Grabbing renders the list, so the check covers what is painted and not just
                  // the palette that was set.
                  const QImage shown = list->viewport()->grab().toImage();
                  // Samples the middle of the row's height at three quarters of its width, towards
                  // the end away from the text: in a row 200 pixels wide starting at 0, that is x
                  // = 150.
                  EXPECT_EQ(QColor(shown.pixel(chosen.left() + chosen.width() * 3 / 4,
                                               chosen.center().y())),
                            DialogPalette().color(QPalette::Highlight));
                  // list->window() is the popup's own window, not the dialog, so the dark palette
                  // has to have reached it as well.
                  EXPECT_EQ(list->window()->palette().color(QPalette::Window),
                            DialogPalette().color(QPalette::Window));
                  // Closed before WhileOpen rejects the dialog that owns it.
                  types->hidePopup();
              });
}

}  // namespace
}  // namespace lumetra
