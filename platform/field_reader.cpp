/*
 * Both readers scan with a local index and store it in pos_ only on success, so a failed call
 * leaves the cursor on the first non-blank byte or at the end.
 */
#include "platform/field_reader.h"

namespace lumetra {

bool IsScanBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool FieldReader::ReadInt(int32_t& out) {
    SkipBlanks();
    size_t i = pos_;
    bool negative = false;
    if (i < s_.size() && (s_[i] == '+' || s_[i] == '-')) negative = s_[i++] == '-';
    if (i >= s_.size() || s_[i] < '0' || s_[i] > '9') return false;
    int64_t v = 0;
    // Past 2^32 further digits are consumed but not added, so v cannot overflow: 99999999999 stops
    // at 9999999999 and is clamped to 2147483647.
    for (; i < s_.size() && s_[i] >= '0' && s_[i] <= '9'; ++i)
        if (v <= INT64_C(1) << 32) v = v * 10 + (s_[i] - '0');
    if (negative) v = -v;
    out = static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
    pos_ = i;
    return true;
}

bool FieldReader::ReadToken(std::string& out) {
    SkipBlanks();
    size_t i = pos_;
    while (i < s_.size() && !IsScanBlank(s_[i])) ++i;
    if (i == pos_) return false;
    out.assign(s_.substr(pos_, i - pos_));
    pos_ = i;
    return true;
}

void FieldReader::SkipBlanks() {
    while (pos_ < s_.size() && IsScanBlank(s_[pos_])) ++pos_;
}

}  // namespace lumetra
