#pragma once
// The launcher's display settings panel: the reading settings of the text exercises (chase, line
// catch, block) in UserData: the training text file, the font, the text and background colours,
// the three character sizes and the text direction. It fills the launcher's pnlINI, shows the
// values of UserData and changes them in memory at once; they reach the user data file with the
// next save. It fills the curriculum's DrawDisplayPanel slot, so every user reload refreshes it.

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;

namespace lumetra {

class PictureControl;

// Shortens CP932 text in place to at most n bytes: longer text keeps its first n-3 bytes and
// ends in "..."; a cut inside a double-byte character moves one byte earlier (n-1 bytes in all).
void ShortenForLabel(std::string& text, size_t n);

// A colour with red in the low byte as "R[ff]-G[0]-B[0]" (lower-case hexadecimal).
std::string ColourText(uint32_t colour);

inline constexpr const char* kDisplayHint = "クリックで変更します。";
inline constexpr const char* kDisplayPanelPicture = "TopWindow-SoftINI.bmp";
inline constexpr int kMinCharSize = 8, kMaxCharSize = 50;
inline constexpr int kDirIndiVertical = 115, kDirIndiHorizontal = 152;

class DisplaySettingsPanel : public QObject {
    Q_OBJECT
  public:
    // Builds the controls inside panel (the launcher's pnlINI) and loads the panel's picture
    // from images/ when it exists. playEffect is called with 10 on every click.
    DisplaySettingsPanel(QWidget* panel, std::function<void(int effect)> playEffect);
    ~DisplaySettingsPanel() override;

    // Shows the values of UserData in the controls.
    void RefreshDisplayPanel();

    // Event handlers, named after control and event.
    void lblTrnTextClick();
    void lblFontNameClick();
    void ColourLabelClick(int tag);  // 1 text colour, 2 background colour
    void imgDirMouseDown(int x);
    // Key release on the size edit of tag t (0 large, 1 middle, 2 small).
    void SizeEditKeyUp(int tag, int key);

    QLabel* lblTrnText = nullptr;
    QLabel* lblFontName = nullptr;
    QLabel* lblFontCol = nullptr;
    QLabel* lblBackColor = nullptr;
    PictureControl* imgINI = nullptr;
    PictureControl* imgDir = nullptr;
    PictureControl* DirIndi = nullptr;
    std::array<QLineEdit*, 3> sizeEdits{};  // edtLarge, edtMiddle, edtSmall

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* MakeLabel(QWidget* panel, const char* name, int tag, int row);
    void PlaceDirIndi();
    int32_t& SizeOf(int tag);

    std::function<void(int)> playEffect_;
};

}  // namespace lumetra
