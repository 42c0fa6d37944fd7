#pragma once
// The kimorimi and flash-recall exercises through the training window (ExerciseWindowFixture).
// The count-in's start is recorded; answer dialogs are recorded and answered by the test's
// `answer` function (nullopt presses Escape).

#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exercises/flash_recall.h"
#include "exercises/kimorimi.h"
#include "exercises/scatter.h"
#include "tests/gui/exercise_window_fixture.h"

namespace lumetra::kimorimi_tests {

namespace fs = std::filesystem;

class BrainFixture : public ExerciseWindowFixture {
  protected:
    void SetUp() override {
        BeginSandbox("lumetra_kimo_", kKindBrain);
        PeerSlots.StartSignal = [this] {
            signalMs = sim.NowMs();
            if (atSignal) atSignal();
            PumpWait(4500);
        };
        AnswerDialogOpened = [this](TKimorimiWindow& d) { Answer(d); };
        OpenWindow();
    }

    void TearDown() override {
        AnswerDialogOpened = nullptr;
        ExerciseWindowFixture::TearDown();
    }

    // Types the answer into the box as the keyboard would and presses Enter (Escape for none).
    void Answer(TKimorimiWindow& d) {
        dialogMs.push_back(sim.NowMs());
        EXPECT_TRUE(d.edtTEXT->text().isEmpty());
        const std::optional<std::string> text =
            answer ? answer(static_cast<int32_t>(dialogMs.size()) - 1) : std::nullopt;
        if (!text) {
            QTest::keyClick(d.edtTEXT, Qt::Key_Escape);
            return;
        }
        d.edtTEXT->setText(QString::fromStdString(*text));
        QTest::keyClick(d.edtTEXT, Qt::Key_Return);
    }

    void Run(int32_t subKind, int32_t level) {
        dialogMs.clear();
        Entry() = CatalogueRow(kKindBrain);
        Entry().param(2) = subKind;
        if (subKind == 1) UserData.UD_KIMO = level;
        if (subKind == 2) UserData.UD_IMAG = level;
        window->PrepareEntry();
        window->StartTraining();
    }

    std::vector<uint64_t> dialogMs;
    uint64_t signalMs = 0;
    std::function<void()> atSignal;
    std::function<std::optional<std::string>(int32_t index)> answer;
};

}  // namespace lumetra::kimorimi_tests
