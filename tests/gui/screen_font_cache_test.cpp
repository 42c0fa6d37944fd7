// The screen font keeps its rendered characters within a byte bound at any cell size, and a
// character drawn after the cache started again is the same picture as before.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "platform/fonts.h"

namespace lumetra {
namespace {

TEST(ScreenFontCache, LargeCellsStayWithinTheBoundAndDrawTheSame) {
    fonts::InstallFontSubstitutions();
    // 3000 kanji at a 64-pixel cell would keep about 200 MB of pictures unbounded.
    fonts::ScreenFont font("ＭＳ 明朝", 64, 0);
    const QImage first = font.Render(U'読', Qt::white).image;
    ASSERT_FALSE(first.isNull());
    size_t most = 0;
    for (char32_t ch = 0x4E00; ch < 0x4E00 + 3000; ++ch) {
        font.Render(ch, Qt::white);
        most = std::max(most, font.CachedBytes());
    }
    const size_t picture = static_cast<size_t>(first.sizeInBytes());
    EXPECT_LE(most, (size_t{16} << 20) + picture);
    EXPECT_GT(most, size_t{8} << 20);  // the bound is used, not a small count
    EXPECT_EQ(font.Render(U'読', Qt::white).image, first);
}

}  // namespace
}  // namespace lumetra
