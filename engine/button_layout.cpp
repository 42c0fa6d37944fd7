/*
 * Turns a small text layout into picture buttons. LoadButtons drives the path: the file's bytes
 * are cut into pieces, each piece is scanned into a line or an empty slot, and each line becomes a
 * PictureButton with up to two pictures from the images folder. Slots keep their position
 * throughout, so a bad line does not shift the index or tag of later buttons. State changes then
 * switch between the held pictures without reading the files again.
 */
#include "engine/button_layout.h"

#include <QPainter>
#include <charconv>
#include "platform/file_read.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace lumetra {

namespace {

// Compares values directly because isspace is undefined for negative chars, which Shift-JIS bytes
// can be where char is signed. No Shift-JIS trail byte equals one of these six, so a split never
// cuts a character.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A cursor over one line with the conversions of the pattern.
struct Scanner {
    std::string_view s;
    size_t i = 0;

    void SkipSpace() {
        while (i < s.size() && IsSpace(s[i])) ++i;
    }
    std::optional<std::string> Token() {
        SkipSpace();
        const size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        if (i == start) return std::nullopt;
        return std::string(s.substr(start, i - start));
    }
    // Stops at the first non-digit and leaves the rest for the next conversion: "30x40" gives 30,
    // then the next call fails at "x40". On failure only the leading blanks are consumed.
    std::optional<int> Integer() {
        SkipSpace();
        const size_t start = i;
        size_t j = i;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t digits = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        // A sign without digits is no number.
        if (j == digits) return std::nullopt;
        long long v = 0;
        // from_chars takes no leading '+'.
        const char* first = s.data() + (s[start] == '+' ? start + 1 : start);
        const auto [ptr, ec] = std::from_chars(first, s.data() + j, v);
        if (ec != std::errc() || ptr != s.data() + j) return std::nullopt;
        // The wider type lets 2147483648 parse and be refused here; digits too long even for long
        // long already failed through ec.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        i = j;
        return static_cast<int>(v);
    }
};

bool SideInRange(int v) {
    return v >= 0 && v <= kMaxButtonSide;
}

QString NativePath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// A disabled button: its released picture, faded to grey.
QImage Greyed(const QImage& src) {
    if (src.isNull()) return src;
    // Plain ARGB32 is needed because the held pictures are premultiplied, where a colour value may
    // not exceed its alpha.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Halving and lifting keeps values in range without clamping: black gives 40, white
            // 255 / 2 + 40 = 167, and blue reaches 179 at most.
            const int g = qGray(line[x]) / 2 + 40;
            line[x] = qRgba(g, g, g + 12, qAlpha(line[x]));
        }
    }
    return img;
}

}  // namespace

std::optional<ButtonLayoutLine> ParseButtonLayoutLine(std::string_view line) {
    Scanner sc{line};
    ButtonLayoutLine out;
    auto label = sc.Token();
    if (!label) return std::nullopt;
    out.label = std::move(*label);
    int* fields[] = {&out.left, &out.top, &out.width, &out.height};
    for (int* f : fields) {
        auto v = sc.Integer();
        if (!v) return std::nullopt;
        *f = *v;
    }
    auto picture = sc.Token();
    if (!picture) return std::nullopt;
    out.picture = std::move(*picture);
    // Only the sizes are bounded; left and top may be negative.
    if (!SideInRange(out.width) || !SideInRange(out.height)) return std::nullopt;
    return out;
}

std::vector<std::optional<ButtonLayoutLine>> ParseButtonLayout(std::string_view bytes) {
    std::vector<std::optional<ButtonLayoutLine>> out;
    size_t pos = 0;
    while (pos < bytes.size() && out.size() < static_cast<size_t>(kMaxLayoutButtons)) {
        // One read of the line buffer: up to and including the line end, at most 199 bytes,
        // a CR before the LF not counted (text mode drops it).
        std::string piece;
        // A 250-byte line plus its LF gives a piece of 199 bytes and one of 52, and both use up a
        // slot.
        while (pos < bytes.size() && piece.size() < kLayoutLineBuffer - 1) {
            const char c = bytes[pos];
            if (c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') {
                ++pos;
                continue;
            }
            piece.push_back(c);
            ++pos;
            if (c == '\n') break;
        }
        // A blank line also lands here and takes one of the five slots as an empty one.
        out.push_back(ParseButtonLayoutLine(piece));
    }
    return out;
}

ButtonLayout ReadButtonLayout(const std::filesystem::path& file) {
    ButtonLayout layout;
    // The five lines the reader takes lie within the cap; a longer file's rest is never read.
    const FileRead read = ReadFileCapped(paths::Resolve(file), kLayoutFileMaxBytes);
    if (!read.HasBytes()) {
        layout.status = ButtonLayout::Status::FileMissing;
        return layout;
    }
    layout.buttons = ParseButtonLayout(read.bytes);
    return layout;
}

std::filesystem::path ReleasedPicturePath(const std::filesystem::path& startFolder,
                                          std::string_view picture) {
    return paths::Join(startFolder / "images", std::string(picture) + ".bmp");
}

std::filesystem::path PressedPicturePath(const std::filesystem::path& startFolder,
                                         std::string_view picture) {
    return paths::Join(startFolder / "images", std::string(picture) + "-ON.bmp");
}

PictureButton::PictureButton(QWidget* parent, int index, const ButtonLayoutLine& line)
    : PictureControl(parent) {
    SetTag(index);
    SetHandCursor(true);
    setGeometry(line.left, line.top, line.width, line.height);
}

bool PictureButton::LoadListPicture(int n, const std::filesystem::path& file) {
    if (!paths::FileExists(file)) return false;
    QImage src;
    if (!src.load(NativePath(paths::Resolve(file)))) return false;
    // The list holds pictures of the button's size: the file's top-left part.
    QImage img(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so a source smaller than the button would otherwise leave
    // garbage around it. A larger source is clipped, not scaled.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.drawImage(0, 0, src);
    // Ending the painter first lets the copy below share the pixels; an image still being painted
    // on is copied in full.
    p.end();
    pictures_[n] = img;
    if (shown_ == n) SetPicture(pictures_[n]);
    return true;
}

void PictureButton::ShowListPicture(int n) {
    shown_ = n;
    SetPicture(pictures_[n]);
}

void PictureButton::SetButtonState(ButtonState state) {
    switch (state) {
        case ButtonState::Released:
            ShowListPicture(0);
            setEnabled(true);
            break;
        case ButtonState::Pressed:
            ShowListPicture(1);
            break;
        case ButtonState::Disabled:
            shown_ = 0;
            // Greyed works on a copy, so pictures_[0] keeps its colours for the next Released.
            SetPicture(Greyed(pictures_[0]));
            setEnabled(false);
            break;
    }
}

LoadedButtons LoadButtons(const std::filesystem::path& layoutFile, QWidget* parent,
                          const std::filesystem::path& startFolder,
                          const MissingPictureHandler& onMissing) {
    LoadedButtons out;
    const ButtonLayout layout = ReadButtonLayout(layoutFile);
    out.status = layout.status;
    if (layout.status != ButtonLayout::Status::Ok) return out;
    for (size_t n = 0; n < layout.buttons.size(); ++n) {
        const auto& line = layout.buttons[n];
        if (!line) {
            // Callers must test each slot for null before using it.
            out.buttons.push_back(nullptr);
            continue;
        }
        auto* b = new PictureButton(parent, static_cast<int>(n), *line);
        b->setObjectName(QString::fromStdString(sjis::ToUtf8(line->label)));
        const std::filesystem::path files[2] = {ReleasedPicturePath(startFolder, line->picture),
                                                PressedPicturePath(startFolder, line->picture)};
        for (int k = 0; k < 2; ++k) {
            // Loading comes first in the condition, so it runs without a handler too. A missing
            // picture is reported once per file and the button is still made.
            if (!b->LoadListPicture(k, files[k]) && onMissing) onMissing(files[k]);
        }
        b->ShowListPicture(0);
        out.buttons.push_back(b);
    }
    return out;
}

void ShowMissingPictureBox(const std::filesystem::path& missing) {
    // The stored form is Shift-JIS while the host takes UTF-8, hence the two conversions.
    host().MessageBox(sjis::ToUtf8(paths::ToStored(missing)), "ファイルが見つかりません！",
                      MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace lumetra
