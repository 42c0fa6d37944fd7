#pragma once
// An exercise driven through the training window on the offscreen platform and the simulated
// host (fixed calendar time, so the random choices repeat), in its own start folder
// (TrainingSandbox). Effects, level messages and the level music are recorded instead of played.
//
// A fixture of one exercise kind (or of the training window itself) derives from it: its SetUp
// calls BeginSandbox(), sets what the kind needs (files in the folder, its peers and hooks), then
// OpenWindow(); its TearDown undoes its own hooks and calls ExerciseWindowFixture::TearDown().

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/training_timer.h"
#include "exercises/levels.h"
#include "exercises/registry.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "tests/gui/training_sandbox.h"
#include "text/screen_writer.h"

namespace lumetra {

class ExerciseWindowFixture : public ::testing::Test {
  protected:
    // The simulated host and the start folder (named after prefix, the process and the test, so
    // the same test run at once from another build never shares it); every entry of the step
    // menu a catalogue copy of kind, the first one current; no training running; the exercises
    // registered; effects, level messages and level music recorded.
    void BeginSandbox(const char* prefix, int32_t kind) {
        SetHost(&sim);
        sandbox.emplace(prefix + std::to_string(QCoreApplication::applicationPid()) + "_");
        folder = sandbox->folder;
        for (auto& e : StepMenu) e = CatalogueRow(kind);
        MenuPosition = 0;
        PreparedPosition = 0;
        TrainingRunning = 0;
        ClearExercises();
        RegisterExercises();
        PeerSlots.PlayEffect = [this](int32_t n) { effects.push_back(n); };
        LauncherSlots = LauncherSlotTable{};
        LevelMusic.Play = [this](const std::filesystem::path& f) { music.push_back(f); };
        LevelMusic.Stop = [this] { ++musicStops; };
        LevelMessageShown = [this](const std::string& t) { messages.push_back(t); };
    }

    // The training window shown and laid out; the host's records of its set-up (the control
    // panel's missing button pictures) forgotten.
    void OpenWindow() {
        window = std::make_unique<TMainWindow>();
        window->show();
        window->LayoutMainWindow();
        sim.ClearRecords();
    }

    void TearDown() override {
        window.reset();
        StopTrainingTimer();
        TrainingRunning = 0;
        PeerSlots = PeerSlotTable{};
        LauncherSlots = LauncherSlotTable{};
        LevelMusic = LevelMusicSlots{};
        LevelMessageShown = nullptr;
        ClearExercises();
        SetHost(nullptr);
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        sandbox.reset();  // the state as it was, and the folder removed
    }

    TrainingEntry& Entry() { return StepMenu[static_cast<size_t>(MenuPosition)]; }
    // The current entry made a catalogue copy of kind with a training time.
    TrainingEntry& Use(int32_t kind, int32_t minutes) {
        TrainingEntry& e = Entry();
        e = CatalogueRow(kind);
        e.param(8) = minutes;
        return e;
    }

    // A key pressed and released on the training window.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(window.get(), static_cast<Qt::Key>(key), mods);
    }
    // A key pressed in box (a settings box of the control panel) with the window active and the
    // box focused, as a click into it leaves them; on the window itself when box is null.
    void KeyIn(QWidget* box, int key) {
        if (!box) return Key(key);
        QApplication::setActiveWindow(window.get());
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClick(box, static_cast<Qt::Key>(key));
    }

    // How often effect was asked for (in effects, or in another list).
    int Count(int32_t effect) const { return Count(effects, effect); }
    static int Count(const std::vector<int32_t>& list, int32_t effect) {
        return static_cast<int>(std::count(list.begin(), list.end(), effect));
    }

    // Copies a file of the run folder (the shipped content) into the start folder.
    void CopyShipped(const char* name) {
        std::filesystem::copy_file(std::filesystem::path(LUMETRA_DIST_DIR) / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Writes a UTF-8 text as a Shift-JIS file of CRLF lines into the start folder.
    void WriteSjis(const char* name, const std::vector<std::string>& lines) {
        std::ofstream out(folder / name, std::ios::binary);
        for (const auto& l : lines) out << sjis::FromUtf8(l) << "\r\n";
    }

    // A point of the screen surface as a point of the screen panel, which centres the surface.
    QPoint OnPanel(const QPoint& onScreen) const {
        return onScreen + QPoint((window->pnlScreen->width() - ScreenWidth) / 2,
                                 (window->pnlScreen->height() - ScreenHeight) / 2);
    }
    // A left click on the screen panel at a point of the screen surface, as the mouse makes it.
    void ClickScreen(const QPoint& onScreen) {
        QTest::mouseClick(window->pnlScreen, Qt::LeftButton, {}, OnPanel(onScreen));
    }

    // The box around everything on the screen image that differs from its corner pixel.
    static QRect InkOnScreen() {
        const QRgb ground = ScreenImage.pixel(0, 0);
        QRect box;
        for (int y = 0; y < ScreenImage.height(); ++y)
            for (int x = 0; x < ScreenImage.width(); ++x)
                if (ScreenImage.pixel(x, y) != ground) box |= QRect(x, y, 1, 1);
        return box;
    }

    // Runs action every periodMs of virtual time from now on, until it returns false.
    void Every(uint64_t periodMs, std::function<bool()> action) {
        sim.ScheduleAfter(periodMs, [this, periodMs, action] {
            if (action()) Every(periodMs, action);
        });
    }

    // Success when the host showed exactly one message box, with this text and caption (and
    // icon, when given).
    ::testing::AssertionResult OneMessageBox(const std::string& text, const std::string& caption,
                                             std::optional<MsgIcon> icon = std::nullopt) const {
        const auto& boxes = sim.MessageBoxes();
        if (boxes.size() != 1)
            return ::testing::AssertionFailure() << boxes.size() << " message boxes shown";
        const auto& box = boxes[0];
        if (box.text != text || box.caption != caption)
            return ::testing::AssertionFailure()
                   << "the box said \"" << box.text << "\" captioned \"" << box.caption << "\"";
        if (icon && box.icon != *icon)
            return ::testing::AssertionFailure()
                   << "the box has icon " << static_cast<int>(box.icon);
        return ::testing::AssertionSuccess();
    }

    SimulatedHost sim;
    std::optional<TrainingSandbox> sandbox;
    std::filesystem::path folder;
    std::unique_ptr<TMainWindow> window;
    std::vector<int32_t> effects;
    std::vector<std::string> messages;
    std::vector<std::filesystem::path> music;
    int musicStops = 0;
};

}  // namespace lumetra
