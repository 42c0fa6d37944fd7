// The training window's kind pictures in the run folder: no rule crosses a section heading, and
// every section heading keeps its rule.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 202, kHeight = 196;
const QRgb kCard = QColor(28, 33, 70).rgb();
// A rule is a run of this many pixels of one colour on a row; no caption glyph is that wide.
constexpr int kRuleRun = 12;

QImage Load(const char* name) {
    const fs::path file = fs::path(LUMETRA_DIST_DIR) / "images" / (std::string(name) + ".bmp");
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

struct Rule {
    int y, from, to;  // to inclusive
};

// The rules on rows top..bottom, between the card's edges.
std::vector<Rule> Rules(const QImage& img, int top, int bottom) {
    std::vector<Rule> rules;
    for (int y = top; y <= bottom; ++y)
        for (int x = 2; x < kWidth - 2;) {
            const QRgb c = img.pixel(x, y);
            int end = x;
            while (end + 1 < kWidth - 2 && img.pixel(end + 1, y) == c) ++end;
            if (c != kCard && end - x + 1 >= kRuleRun) rules.push_back({y, x, end});
            x = end + 1;
        }
    return rules;
}

// Each kind picture, and whether it has a section heading over its first rows of options.
struct KindPicture {
    const char* file;
    bool heading;
};

class KindPictureTest : public testing::TestWithParam<KindPicture> {};

// The rows of the section headings (the panel's rows 99, 159, 190 and 220, which the picture
// shows 52 rows higher), the first with the divider right above it.
constexpr std::pair<int, int> kHeadingRows[] = {{45, 57}, {107, 117}, {138, 148}, {168, 178}};

TEST_P(KindPictureTest, NoRuleCrossesAHeadingAndHeadingsKeepTheirRule) {
    const QImage img = Load(GetParam().file);
    ASSERT_EQ(img.size(), QSize(kWidth, kHeight)) << "missing or unreadable";
    // A rule's colour anywhere on its row with ink right above and right below it, in the same
    // column, runs through that ink: drawn over text, or showing between the strokes of text
    // drawn over it.
    for (const auto& [top, bottom] : kHeadingRows)
        for (const Rule& r : Rules(img, top, bottom)) {
            const QRgb colour = img.pixel(r.from, r.y);
            for (int x = 2; x < kWidth - 2; ++x)
                ASSERT_FALSE(img.pixel(x, r.y) == colour && img.pixel(x, r.y - 1) != kCard &&
                             img.pixel(x, r.y + 1) != kCard)
                    << "rule on row " << r.y << " crosses ink at x " << x;
        }
    // The first heading's text takes rows 47..57; its rule lies among them.
    bool headingRule = false;
    for (const Rule& r : Rules(img, 47, 57)) headingRule |= r.from >= 80;
    EXPECT_EQ(headingRule, GetParam().heading);
}

INSTANTIATE_TEST_SUITE_P(
    RunFolder, KindPictureTest,
    testing::Values(KindPicture{"01_ImageTrn", true}, KindPicture{"02_EyeBalls", true},
                    KindPicture{"03_Frame", true}, KindPicture{"04_Scat", true},
                    KindPicture{"05_Chase", true}, KindPicture{"06_LineCatch", true},
                    KindPicture{"07_Block", true}, KindPicture{"08_Number", false},
                    KindPicture{"09_Brain", true}, KindPicture{"11_Concent", false},
                    KindPicture{"12_ConSmooth", false}, KindPicture{"13_Smooth", false},
                    KindPicture{"14_PageCatch", false}, KindPicture{"15_3Lines", false},
                    KindPicture{"16_Giji", false}, KindPicture{"17_Vari", false},
                    KindPicture{"18_3bas", false}, KindPicture{"19_Hayamimi", false},
                    KindPicture{"20_Tests", true}),
    [](const testing::TestParamInfo<KindPicture>& info) { return std::string(info.param.file); });

}  // namespace
