#pragma once
// Fonts of the training screen: the Windows-era face names the data and the learners' files use,
// mapped onto the fonts this system ships with, and one character drawn at a cell size with an
// escapement, including the vertical variant of a face ("@" before its name).
//
// A face name "@X" is X with its glyphs for vertical writing: the text is shaped top to bottom
// with HarfBuzz, which applies the font's vertical forms (、。 sit in the upper right of their
// cell, ー and brackets are turned). Qt has no vertical layout of its own.
//
// Geometry follows the old toolkit's text output: the font height is the cell size C (the
// ideographic em square fills the cell), and the reference point of a character is the corner of
// its cell that the escapement turned to the top left:
//
//   escapement   horizontal face: cell          "@" face: cell
//   0            x .. x + C, y .. y + C         x .. x + C, y .. y + C   (turned on its side)
//   90           x .. x + C, y - C .. y         x .. x + C, y - C .. y   (upside down)
//   180          x - C .. x, y - C .. y         x - C .. x, y - C .. y
//   270          x - C .. x, y .. y + C         x - C .. x, y .. y + C   (upright, running down)
//
// Rendered characters are cached per character and colour, so drawing one costs an image blit.
// UI thread only (the caches are not shared).

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;

namespace lumetra::fonts {

// Maps the Windows-era names ("ＭＳ 明朝", "MS Mincho", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "Times
// New Roman", "Arial", ...) to installed fonts. Safe to call more than once; needs the
// application object.
void InstallFontSubstitutions();

// The family a face name resolves to on this system (after the mapping; the "@" dropped).
QString ResolvedFamily(const QString& faceName);

// True when an installed font draws Japanese text: kana, kanji and the full-width digits of the
// level displays. Needs the application object.
bool HasJapaneseFont();
// The message shown when no installed font draws Japanese, naming the packages that bring one.
// Its last line repeats it in English, since without such a font its Japanese reads as boxes.
inline constexpr const char* kNoJapaneseFontText =
    "日本語を表示できるフォントが見つかりません。\n"
    "トレーニングの文字やレベルの数字が表示されません。\n"
    "次のパッケージをインストールしてから起動し直してください。\n"
    "fonts-noto-cjk, fonts-ipafont\n"
    "(No Japanese font found: install fonts-noto-cjk or fonts-ipafont.)";
// At start: when no installed font draws Japanese, says so in a message box (caption "確認",
// warning icon) through the host; the program goes on. Shows the box at most once a run; true
// when it was shown.
bool WarnWhenNoJapaneseFont();

// One face at one size and escapement.
class ScreenFont {
  public:
    // faceName may start with "@"; escapement in degrees, rounded to a quarter turn.
    ScreenFont(const QString& faceName, int cellSize, int escapement);
    ~ScreenFont();
    ScreenFont(const ScreenFont&) = delete;
    ScreenFont& operator=(const ScreenFont&) = delete;

    const QString& FaceName() const { return faceName_; }
    bool Vertical() const { return vertical_; }
    int CellSize() const { return cell_; }
    int Escapement() const { return escapement_; }
    // The family of the installed font that draws the face (empty when none could be opened).
    QString Family() const;

    // The C x C cell of a character whose reference point is (x, y).
    QRect CellAt(int x, int y) const;

    // Draws one character (a single code point; nothing for a control character, a space or an
    // undecodable one) with its reference point at (x, y), without filling the background.
    void Draw(QPainter& painter, int x, int y, char32_t ch, QColor colour);

    // The rendered character as it is blitted: the picture and where its top left goes relative
    // to the reference point. A null image for a character that draws nothing.
    struct Rendered {
        QImage image;
        QPoint offset;
    };
    const Rendered& Render(char32_t ch, QColor colour);
    // The bytes of the rendered characters kept; bounded (about 16 MB) whatever the cell size.
    size_t CachedBytes() const;

  private:
    struct Impl;
    QString faceName_;
    bool vertical_ = false;
    int cell_ = 1;
    int escapement_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumetra::fonts
