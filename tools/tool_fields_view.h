#pragma once
// The launcher's copy of the tool values: the fields by which the launcher shows which tool is
// chosen, the timer, the metronome's values, the stopwatch and the script name. The tools window
// owns the values and keeps this view current; the launcher implements it. Every method has an
// empty default, so the tools window runs without a launcher (tests, start-up order).
//
// Texts are UTF-8. UI thread only.

#include <QString>
#include <cstdint>

namespace lumetra {

class ToolFieldsView {
  public:
    virtual ~ToolFieldsView() = default;
    // imgToolIndi to the tool's row (tops 104, 128, 176, 176 for modes 0..3); imgChecked shown
    // only in mode 3.
    virtual void ShowTool(int32_t mode) { (void)mode; }
    // lblSTW: the stopwatch time.
    virtual void ShowStopwatch(const QString& text) { (void)text; }
    // edtTimer: the timer length or the remaining seconds.
    virtual void ShowTimer(const QString& text) { (void)text; }
    // ggTimer: progress and maximum in the gauge's own unit.
    virtual void SetGauge(int32_t progress, int32_t maximum) {
        (void)progress;
        (void)maximum;
    }
    // edtTempo, edtRythm, edtTimes.
    virtual void ShowMetronome(const QString& tempo, const QString& beats,
                               const QString& measures) {
        (void)tempo;
        (void)beats;
        (void)measures;
    }
    // lblTimes: the measure counter of the running block.
    virtual void ShowCounter(const QString& text) { (void)text; }
    // lblMtrTime: the block time in seconds ("--" or "---" when it has none).
    virtual void ShowMetronomeTime(const QString& text) { (void)text; }
    // lblPL: "1pg", "1ln", "2ln" or "3ln".
    virtual void ShowPace(int32_t pace) { (void)pace; }
    // lblMtrFile: the script's file name.
    virtual void ShowScriptName(const QString& name) { (void)name; }
    // Repaint the launcher now (values shown during a run).
    virtual void Repaint() {}
};

}  // namespace lumetra
