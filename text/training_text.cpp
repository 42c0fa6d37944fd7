#include "text/training_text.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "engine/timing/timing.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "text/line_breaking.h"
#include "text/training_text_choice.h"

namespace lumetra {

TextReader TrainingText;

namespace {

constexpr const char* kTextMissingMessage = "テキストファイルが見つかりません。";
constexpr const char* kCheckCaption = "確認";

// Counting stops once more characters than this have been seen.
constexpr int32_t kChunkCharacterLimit = 100;
// Looking ahead passes over at most this many marks.
constexpr size_t kPeekMarkLimit = 256;

constexpr bool IsTrailByte(int c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Second bytes (after 0x81) of the characters that vertical writing shows differently.
int32_t VerticalTrail(int32_t trail) {
    switch (trail) {
        case 0x43:
            return 0x41;  // ， -> 、
        case 0x44:
            return 0x42;  // ． -> 。
        case 0xA8:
            return 0xAB;  // → -> ↓
        case 0xA9:
            return 0xAA;  // ← -> ↑
        case 0xAA:
            return 0xA8;  // ↑ -> →
        case 0xAB:
            return 0xA9;  // ↓ -> ←
        default:
            return trail;
    }
}

}  // namespace

// Buffered reading of the open file with positions that can be remembered and returned to. A
// carriage return right before a newline is dropped, as text-mode reading does.
class TextReader::ByteSource {
  public:
    explicit ByteSource(std::FILE* f) : file_(f), buffer_(64 * 1024) {}

    // The next byte (0..255) as stored, or -1 at the end of the file.
    int Get() {
        if (pos_ == len_ && !Fill()) return -1;
        return buffer_[pos_++];
    }
    // The next byte with CR LF read as LF.
    int GetText() {
        int c = Get();
        if (c == '\r' && Peek() == '\n') return Get();
        return c;
    }
    int Peek() {
        if (pos_ == len_ && !Fill()) return -1;
        return buffer_[pos_];
    }
    int64_t Tell() const { return base_ + static_cast<int64_t>(pos_); }
    void Seek(int64_t offset) {
        offset = std::max<int64_t>(offset, 0);
        if (offset >= base_ && offset <= base_ + static_cast<int64_t>(len_)) {
            pos_ = static_cast<size_t>(offset - base_);
            return;
        }
        if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) offset = Tell();
        base_ = offset;
        len_ = 0;
        pos_ = 0;
    }

  private:
    bool Fill() {
        base_ += static_cast<int64_t>(len_);
        if (ftello(file_) != base_) fseeko(file_, static_cast<off_t>(base_), SEEK_SET);
        len_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        pos_ = 0;
        return len_ > 0;
    }

    std::FILE* file_;
    std::vector<unsigned char> buffer_;
    int64_t base_ = 0;  // file offset of buffer_[0]
    size_t len_ = 0;
    size_t pos_ = 0;
};

TextReader::TextReader() = default;

TextReader::~TextReader() {
    CloseText();
}

bool TextReader::ChooseTextFile() {
    return ChooseTrainingText().has_value();
}

bool TextReader::OpenText(const std::string& storedPath) {
    CloseText();
    path = storedPath;
    std::filesystem::path file = paths::Join(StartFolder, storedPath);
    if (storedPath.empty() || !paths::FileExists(file)) {
        if (!ChooseTextFile()) {
            TrainingRunning = 0;
            return false;
        }
        path = UserData.UD_TEXT;
        file = paths::FromStored(path);
    }
    file = paths::Resolve(file);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) file_ = std::fopen(file.c_str(), "rb");
    if (!file_) {
        host().MessageBox(kTextMissingMessage, kCheckCaption, MsgIcon::Warning, MsgButtons::Ok);
        TrainingRunning = 0;
        return false;
    }
    source_ = std::make_unique<ByteSource>(file_);
    unreadableOn = 0;
    // Each training reads from the start: nothing owed from an earlier text, and its marks are
    // its own (an unmarked text opened after a marked one ends its phrases at its punctuation).
    explicitMarks = 0;
    pendingMark = 0;
    pagingActive = false;
    lead = 0;
    trail = 0;
    return true;
}

void TextReader::CloseText() {
    source_.reset();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    pagingActive = false;
}

int32_t TextReader::ReadChar() {
    trail = 0;
    if (pendingMark == 1) {
        pendingMark = 0;
        return kReadPhraseMark;
    }
    if (pendingMark == 2) {
        pendingMark = 0;
        return kReadSentenceMark;
    }

    auto endOfText = [this] {
        lead = -1;
        if (source_) source_->Seek(0);
        return pagingActive ? kReadPageEnd : kReadLineEnd;
    };
    if (!source_) return endOfText();

    bool afterSpace = false;
    for (;;) {
        const int c = source_->GetText();
        // A space before a newline or the end of the text is simply dropped: the newline and
        // the end keep their meaning.
        if (c < 0) return endOfText();
        if (c == '\n') return kReadLineEnd;
        if (c == ' ' && !afterSpace) {
            afterSpace = true;
            continue;
        }
        lead = c;

        if (!sjis::IsLeadByte(static_cast<unsigned char>(c))) {
            if (c == '/') {
                explicitMarks = 1;
                return kReadPhraseMark;
            }
            if (c == '$') {
                explicitMarks = 1;
                return kReadSentenceMark;
            }
            const std::string wide = sjis::FullWidth(static_cast<unsigned char>(c));
            if (wide.size() != 2) {
                // Control bytes and bytes that are no character have nothing to show.
                afterSpace = false;
                continue;
            }
            lead = static_cast<unsigned char>(wide[0]);
            trail = static_cast<unsigned char>(wide[1]);
            return kReadCharacter;
        }

        const int second = source_->Peek();
        if (second < 0) return endOfText();  // a first byte cut off by the end of the file
        if (!IsTrailByte(second)) {
            // A broken first byte is dropped; the byte after it (a newline, a letter) counts.
            afterSpace = false;
            continue;
        }
        trail = source_->Get();
        break;
    }

    if (explicitMarks == 0 && lead == 0x81) {
        if (trail == 0x41 || trail == 0x43) pendingMark = 1;
        if (trail == 0x42 || trail == 0x44) pendingMark = 2;
    }
    if (direction == 1 && lead == 0x81) trail = VerticalTrail(trail);
    if (unreadableOn == 1) {
        if (unreadableMode == 1) {
            lead = 0x81;
            trail = 0x9D;  // ◎
        } else if (unreadableMode == 2) {
            trail += 2;
        }
    }
    return kReadCharacter;
}

int32_t TextReader::ChunkLength(int32_t n) {
    if (!source_ || n <= 0) return 0;
    const int64_t position = source_->Tell();
    // Everything reading may change: a "/" met ahead must not switch the marks before the
    // reading itself gets there, or the line is counted under one rule and read under another.
    const int32_t savedLead = lead, savedTrail = trail, savedPending = pendingMark;
    const int32_t savedExplicit = explicitMarks;

    int32_t characters = 0;
    int32_t marks = 0;
    int32_t endsOfText = 0;
    for (;;) {
        const int32_t r = ReadChar();
        if (r == kReadLineEnd || r == kReadPageEnd) {
            // Reaching the end a second time means the whole text was counted.
            if (lead == -1 && ++endsOfText >= 2) break;
            continue;
        }
        if (r == kReadPhraseMark || r == kReadSentenceMark) {
            ++marks;
            if (marks >= n || r == kReadSentenceMark) break;
            continue;
        }
        if (++characters > kChunkCharacterLimit) break;
    }

    source_->Seek(position);
    lead = savedLead;
    trail = savedTrail;
    pendingMark = savedPending;
    explicitMarks = savedExplicit;
    return characters;
}

std::vector<TextReader::Ahead> TextReader::PeekAhead(int32_t characters) {
    std::vector<Ahead> ahead;
    if (!source_ || characters <= 0) return ahead;
    const int64_t position = source_->Tell();
    const int32_t savedLead = lead, savedTrail = trail, savedPending = pendingMark;
    const int32_t savedExplicit = explicitMarks;
    // Marks take no character; a text of nothing but marks must not be read to its end.
    const size_t mostResults = static_cast<size_t>(characters) + kPeekMarkLimit;
    for (int32_t seen = 0; seen < characters && ahead.size() < mostResults;) {
        const int32_t r = ReadChar();
        ahead.push_back({r, lead, trail});
        if (r == kReadCharacter) ++seen;
        if (r == kReadLineEnd || r == kReadPageEnd) break;
    }
    source_->Seek(position);
    lead = savedLead;
    trail = savedTrail;
    pendingMark = savedPending;
    explicitMarks = savedExplicit;
    return ahead;
}

int32_t TextReader::ReadPhrase(std::span<char> buffer) {
    size_t used = 0;
    for (;;) {
        const int32_t r = ReadChar();
        if (r == kReadCharacter) {
            // Whole characters only, and room left for the terminating NUL.
            if (used + 2 < buffer.size()) {
                buffer[used++] = static_cast<char>(lead);
                buffer[used++] = static_cast<char>(trail);
            }
            continue;
        }
        if (!buffer.empty()) buffer[used] = '\0';
        return r == kReadPhraseMark ? 0 : 1;
    }
}

int32_t TextReader::ShowPage(int32_t step, int32_t perLine) {
    if (!source_ || !drawer_) return 0;

    if (step == 0) {
        currentPage = 0;
        lastPage = 99;
        lastPageKnown_ = false;
        pageStart.fill(0);
        pageStart[0] = source_->Tell();
    } else if (step > 0) {
        currentPage += 1;
        if (currentPage > lastPage) {
            currentPage = lastPage;
            if (!lastPageKnown_) {
                // The table is full and the end is still ahead: forget the oldest page.
                std::copy(pageStart.begin() + 1, pageStart.end(), pageStart.begin());
            } else {
                source_->Seek(pageStart[lastPage]);
            }
        }
        pageStart[currentPage] = source_->Tell();
    } else {
        currentPage = std::max(currentPage - 1, 0);
        source_->Seek(pageStart[currentPage]);
    }

    direction = UserData.UD_BKDR != 0 ? 1 : 0;
    drawer_->SetupWriter(perLine);
    drawer_->ShowScreen(1);
    drawer_->ClearScreen(1);
    pagingActive = true;

    int32_t drawn = 0;
    const int32_t lines = drawer_->LineCount();
    for (int32_t line = 0; line < lines; ++line) {
        bool textEnded = false;
        // The line-start rule may end a line early; the page keeps every character it reads.
        const int32_t lineLength = NextLineLength(*this, perLine, false);
        for (int32_t column = 0; column < lineLength;) {
            const int32_t r = ReadChar();
            if (r == kReadPhraseMark || r == kReadSentenceMark) continue;
            if (r == kReadLineEnd) break;
            if (r == kReadPageEnd) {
                textEnded = true;
                break;
            }
            drawer_->DrawChar(line, column);
            ++column;
            ++drawn;
        }
        if (textEnded) {
            lastPage = currentPage;
            lastPageKnown_ = true;
            break;
        }
    }

    pagingActive = false;
    drawer_->CopyWholeToScreen();
    return drawn;
}

void TextReader::RedoLayoutIfRunning(bool kindMustBeBlockOrCatch) {
    if (TrainingRunning == 0 || !drawer_) return;
    if (kindMustBeBlockOrCatch) {
        const int32_t kind = runningKind_ ? runningKind_() : 0;
        if (kind != 6 && kind != 7) return;
    }
    drawer_->ClearScreen(2);
    drawer_->SetupWriter(drawer_->PerLine());
}

void TextReader::SetUnreadableOn(int32_t on) {
    const bool upsideDownBefore = unreadableOn == 1 && unreadableMode == 3;
    unreadableOn = on != 0 ? 1 : 0;
    if (unreadableMode != 3) return;
    // Whatever runs, a font that turned is laid out at once (the panel's "off" during a chase
    // must not leave it upside down); block and line catch lay out again in any case.
    const bool upsideDownNow = unreadableOn == 1;
    RedoLayoutIfRunning(upsideDownBefore == upsideDownNow);
}

int32_t TextReader::SelectUnreadableMode(int32_t m) {
    const bool upsideDownBefore = unreadableOn == 1 && unreadableMode == 3;
    if (m >= 1 && m <= 3) {
        unreadableOn = 1;
        unreadableMode = m;
    } else {
        unreadableOn = 0;
    }
    const bool upsideDownNow = unreadableOn == 1 && unreadableMode == 3;
    if (upsideDownBefore || upsideDownNow) RedoLayoutIfRunning(false);
    return m;
}

void InstallTrainingTextHooks() {
    CurriculumSlots.SetTextDirection = [](int32_t d) { TrainingText.SetDirection(d); };
}

}  // namespace lumetra
