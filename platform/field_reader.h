#pragma once
// FieldReader: a cursor over one line of a data file with the two conversions of the C library's
// scanf that the formats are read with, bounds-safe whatever the bytes: "%d" and "%s", each
// after the blanks scanf skips. The step menus and the metronome scripts read their lines with it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumetra {

// Blanks as the C library's scanf skips them (space, tab, newline, vertical tab, form feed, CR).
bool IsScanBlank(char c);

class FieldReader {
  public:
    explicit FieldReader(std::string_view line) : s_(line) {}

    // "%d": blanks, an optional sign, at least one digit. Values beyond 32 bits saturate. False,
    // with the cursor after the blanks, when no number stands there.
    bool ReadInt(int32_t& out);
    // "%s": blanks, then the run of bytes up to the next blank. False at the end of the line.
    bool ReadToken(std::string& out);

  private:
    void SkipBlanks();

    std::string_view s_;
    size_t pos_ = 0;
};

}  // namespace lumetra
