#pragma once
// The launcher's tool fields: a compact copy of the tools window's settings in the side area
// that the scripted kinds leave free. Four click areas choose the tool (stopwatch, timer,
// metronome, custom metronome) with a marker beside the chosen one and a check mark for the
// custom metronome; four small edits hold the timer time, tempo, rhythm and repetitions; a label
// cycles the pace unit; labels show the block time, the stopwatch, the measure counter and the
// script name, and a gauge the timer's progress.
//
// The values belong to the tools window. Every change here fetches them through the launcher's
// peers (TopPanelPeers), changes one and hands all five back; the tools window keeps these
// fields current through ToolFieldsView. Without a tools window the fields keep their own copy,
// so the launcher also runs alone.
//
// UI thread only.

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

#include "tools/tool_fields_view.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace lumetra {

class Gauge;
class PictureControl;
struct TopPanelPeers;

// The five tool values as the tools window holds them: timer length in seconds, tempo in beats
// per minute, rhythm (beats per measure), repetitions (measures per block, 0 endless) and the
// pace unit 0..3.
struct ToolValues {
    int32_t timer = 180;
    int32_t tempo = 60;
    int32_t rhythm = 3;
    int32_t repetitions = 30;
    int32_t pace = 0;

    bool operator==(const ToolValues&) const = default;
};

// Which value a change wrote: the edits by their tags 0..3, the pace label 4.
enum ToolField : int {
    kFieldTimer = 0,
    kFieldTempo = 1,
    kFieldRhythm = 2,
    kFieldRepetitions = 3,
    kFieldPace = 4,
};

// The range of the up and down keys in the edit of tag 0..3; a typed value is taken unchanged.
struct KeyBounds {
    int32_t lowest, highest;
};
inline constexpr std::array<KeyBounds, 4> kToolKeyBounds = {
    {{10, 600}, {9, 240}, {1, 8}, {0, 300}}};

// "1pg", "1ln", "2ln" or "3ln" for the pace unit 0..3 (anything else shows as 0).
QString PaceText(int32_t pace);
// lblMtrTime: repetitions x rhythm x 60 / tempo seconds, or "---" when the repetitions are 0
// (endless) or the tempo is not above 0.
QString MetronomeTimeText(const ToolValues& v);

class ToolFields : public QObject, public ToolFieldsView {
    Q_OBJECT
  public:
    // Builds the controls on the launcher; peers are the launcher's, read at every change.
    ToolFields(QWidget* launcher, const TopPanelPeers& peers);

    // The fields show only while the side panels leave the tool area free (scripted kinds).
    void SetShown(bool on);

    // Event handlers, named after control and event.
    void ToolButtonClick(int tag);  // btnSTW, btnTimer, btnMtr, btnCMtr
    void EditKeyRelease(int tag, int key);
    void lblPLClick();

    // ToolFieldsView: what the tools window shows here.
    void ShowTool(int32_t mode) override;
    void ShowStopwatch(const QString& text) override;
    void ShowTimer(const QString& text) override;
    void SetGauge(int32_t progress, int32_t maximum) override;
    void ShowMetronome(const QString& tempo, const QString& beats,
                       const QString& measures) override;
    void ShowCounter(const QString& text) override;
    void ShowMetronomeTime(const QString& text) override;
    void ShowPace(int32_t pace) override;
    void ShowScriptName(const QString& name) override;
    void Repaint() override;

    // Controls, by their form names.
    PictureControl* btnSTW = nullptr;
    PictureControl* btnTimer = nullptr;
    PictureControl* btnMtr = nullptr;
    PictureControl* btnCMtr = nullptr;
    PictureControl* imgToolIndi = nullptr;
    PictureControl* imgChecked = nullptr;
    QLineEdit* edtTimer = nullptr;
    QLineEdit* edtTempo = nullptr;
    QLineEdit* edtRythm = nullptr;
    QLineEdit* edtTimes = nullptr;
    QLabel* lblPL = nullptr;
    QLabel* lblMtrTime = nullptr;
    QLabel* lblSTW = nullptr;
    Gauge* ggTimer = nullptr;
    QLabel* lblTimes = nullptr;
    QLabel* lblMtrFile = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* MakeEdit(QWidget* parent, const char* name, int tag);
    QLabel* MakeLabel(QWidget* parent, const char* name, Qt::Alignment align);
    QLineEdit* Edit(int tag) const;
    ToolValues Fetch();
    void HandBack(int field, const ToolValues& v);
    void ShowCheck(bool on);
    void MoveIndicator(int32_t mode);

    QWidget* launcher_;
    const TopPanelPeers& peers_;
    ToolValues own_;  // the values while no tools window answers
    bool shown_ = true;
    bool checked_ = false;  // imgChecked wanted (shown while the fields are)
};

}  // namespace lumetra
