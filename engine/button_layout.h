#pragma once
// Button layout files (".btn"): the places and pictures of the picture buttons of the launcher's
// button bar ("images/TWButtons.btn") and of the training window's control panel
// ("images/ControlPanel.btn"). Shift-JIS text, at most five lines used, each
//     label left top width height picture
// (the "%s %d %d %d %d %s" pattern; the label is for people only). Line n defines button n; its
// pictures are "images/<picture>.bmp" (released) and "images/<picture>-ON.bmp" (pressed) in the
// start folder.
//
// Lines are read in pieces of at most 199 bytes, as the 200-byte line buffer the format was made
// for does, so an overlong line counts as several lines. A line that does not give all six fields,
// or gives a size outside 0..kMaxButtonSide, makes no button; the buttons after it keep their
// indexes.

#include <QImage>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture_control.h"

namespace lumetra {

inline constexpr int kMaxLayoutButtons = 5;
inline constexpr size_t kLayoutLineBuffer = 200;
inline constexpr int kMaxButtonSide = 4096;
// Bytes of a layout file read at most: far more than five lines of the line buffer (each at most
// 199 bytes, twice that with the CRs of CR LF ends).
inline constexpr size_t kLayoutFileMaxBytes = 64 * 1024;

struct ButtonLayoutLine {
    std::string label;  // Shift-JIS bytes
    int left = 0, top = 0, width = 0, height = 0;
    std::string picture;  // base name of the two pictures, Shift-JIS bytes

    bool operator==(const ButtonLayoutLine&) const = default;
};

struct ButtonLayout {
    enum class Status { Ok, FileMissing };
    Status status = Status::Ok;
    // Index n is button n; an empty slot is a line that made no button.
    std::vector<std::optional<ButtonLayoutLine>> buttons;
};

// One line (without or with its line end) as the pattern reads it; nullopt when a field is
// missing or malformed.
std::optional<ButtonLayoutLine> ParseButtonLayoutLine(std::string_view line);
// The layout in the bytes of a whole file.
std::vector<std::optional<ButtonLayoutLine>> ParseButtonLayout(std::string_view bytes);
// Reads a layout file. A directory, a dangling link or an unreadable file is a missing file.
ButtonLayout ReadButtonLayout(const std::filesystem::path& file);

// The two picture files of a line's picture base name, under "images" of the start folder.
std::filesystem::path ReleasedPicturePath(const std::filesystem::path& startFolder,
                                          std::string_view picture);
std::filesystem::path PressedPicturePath(const std::filesystem::path& startFolder,
                                         std::string_view picture);

enum class ButtonState { Released, Pressed, Disabled };

// A picture button: a picture control holding its two pictures (0 released, 1 pressed), each
// the button's size; a missing picture is left empty.
class PictureButton : public PictureControl {
    Q_OBJECT
  public:
    PictureButton(QWidget* parent, int index, const ButtonLayoutLine& line);

    // Puts picture n (0 or 1) of the list into the picture file's place; false when missing.
    bool LoadListPicture(int n, const std::filesystem::path& file);
    const QImage& ListPicture(int n) const { return pictures_[n]; }
    // Shows picture n.
    void ShowListPicture(int n);
    int ShownPicture() const { return shown_; }

    // Released: picture 0, enabled; pressed: picture 1 (enabled unchanged); disabled: picture 0,
    // not enabled.
    void SetButtonState(ButtonState state);

  private:
    std::array<QImage, 2> pictures_;
    int shown_ = 0;
};

// What a window does about a button picture that is missing: the launcher skips it, the
// training window shows its path.
using MissingPictureHandler = std::function<void(const std::filesystem::path& missing)>;

// Builds the buttons of a layout file on parent. Status FileMissing when the file cannot be
// opened (the caller ends the program). Buttons come back by index; an empty slot made no button.
struct LoadedButtons {
    ButtonLayout::Status status = ButtonLayout::Status::Ok;
    std::vector<PictureButton*> buttons;  // index n: button n or nullptr
};
LoadedButtons LoadButtons(const std::filesystem::path& layoutFile, QWidget* parent,
                          const std::filesystem::path& startFolder,
                          const MissingPictureHandler& onMissing = {});

// The training window's way: a box with the missing path as text, caption
// "ファイルが見つかりません！", warning icon, through the host.
void ShowMissingPictureBox(const std::filesystem::path& missing);

// The text of the fatal box for a missing layout file.
inline constexpr const char* kLayoutFileMissingText = "画像データファイルが見つかりませんでした。";

}  // namespace lumetra
