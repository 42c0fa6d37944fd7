#include "app/tools_wiring.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include "curriculum/catalogue.h"
#include "engine/main_window.h"
#include "engine/timing/timing.h"
#include "launcher/tool_fields.h"
#include "launcher/top_panel.h"
#include "tools/tools_window.h"

namespace lumetra {

void ConnectLauncherAndTools(TTopPanel& launcher, ToolsWindowAccess tools) {
    TopPanelPeers& p = launcher.Peers();

    p.RefreshTools = [tools] {
        const bool scripted = CatalogueRow(CurrentEntry().kind).scripted != 0;
        if (TToolsWindow* t = tools(scripted)) t->PrepareTools();
    };
    // A window not made yet has nothing of its own to store.
    p.StoreToolSettings = [tools] {
        if (TToolsWindow* t = tools(false)) t->StoreToolSettings();
    };
    // The tools window's own click on a tool: a second click on the custom metronome leaves
    // script mode, and nothing changes while a training runs.
    p.SelectTool = [tools](int tool) {
        if (TToolsWindow* t = tools(true)) t->ButtonClick(tool);
    };
    p.FetchToolValues = [tools] {
        TToolsWindow* t = tools(true);
        if (!t) return ToolValues{};
        const ToolState& s = t->State();
        return ToolValues{s.timerSeconds, s.tempo, s.beats, s.measures, s.pace};
    };
    p.HandBackToolValues = [tools](int field, const ToolValues& v) {
        TToolsWindow* t = tools(true);
        if (!t) return;
        ToolState& s = t->State();
        const struct {
            QLineEdit* box;
            int32_t value;
            int32_t* into;
        } fields[4] = {{t->edtTimer, v.timer, &s.timerSeconds},
                       {t->CTempo, v.tempo, &s.tempo},
                       {t->CRythm, v.rhythm, &s.beats},
                       {t->CTimes0, v.repetitions, &s.measures}};
        // While a metronome runs, its current values change where the tools window's own
        // boxes change them: at the end of the measure, where the player compares the boxes
        // with the values it plays (and announces the change). So a running metronome's value
        // goes into its box only.
        const bool live = TrainingRunning && field >= kFieldTempo && field <= kFieldRepetitions;
        for (int f = kFieldTimer; f <= kFieldRepetitions; ++f) {
            if (!(live && f == field)) *fields[f].into = fields[f].value;
        }
        s.pace = v.pace;
        if (field >= kFieldTimer && field <= kFieldRepetitions && fields[field].box)
            fields[field].box->setText(QString::number(fields[field].value));
        if (field >= kFieldTempo && field <= kFieldRepetitions && t->CTime) {
            t->CTime->setText(TToolsWindow::BlockTimeText(t->BoxNumber(t->CTimes0, 0),
                                                          t->BoxNumber(t->CRythm, 1),
                                                          t->BoxNumber(t->CTempo, 0)));
        }
        t->DrawPace(0);
    };
    p.ToolsWindowVisible = [tools] {
        const TToolsWindow* t = tools(false);
        return t && t->isVisible();
    };
    p.ShowToolsWindow = [tools] {
        TToolsWindow* t = tools(true);
        if (!t) return;
        t->show();
        t->raise();
    };
    p.HideToolsWindow = [tools] {
        if (TToolsWindow* t = tools(false)) t->hide();
    };
    // Escape in the launcher hides the training window beside the tools window.
    if (!p.HideTrainingWindow) {
        p.HideTrainingWindow = [] {
            if (TMainWindow* w = MainWindow()) w->hide();
        };
    }
}

void AttachToolsToLauncher(TTopPanel& launcher, TToolsWindow& tools) {
    const QPointer<TToolsWindow> t(&tools);
    tools.SetFieldsView(&launcher.Fields());
    QObject::connect(&launcher.Fields(), &QObject::destroyed, &tools, [t] {
        if (t) t->SetFieldsView(nullptr);
    });
    tools.ShowToolState();
}

void ConnectLauncherAndTools(TTopPanel& launcher, TToolsWindow& tools) {
    const QPointer<TToolsWindow> t(&tools);
    ConnectLauncherAndTools(launcher, [t](bool) { return t.data(); });
    AttachToolsToLauncher(launcher, tools);
}

}  // namespace lumetra
