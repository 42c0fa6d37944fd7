// The tools window's generated pictures in the run folder: their sizes, that they carry a
// drawing, that the marks blend into the background at every place they are shown, and that the
// places of the controls are left clean for the controls.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

QImage Load(const char* name) {
    const fs::path file = fs::path(LUMETRA_DIST_DIR) / "images" / name;
    return QImage(QString::fromStdString(file.string()));
}

int DistinctColours(const QImage& img, const QRect& r) {
    std::set<QRgb> colours;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) colours.insert(img.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Pixels of r that differ from the most common colour of r: the ink drawn there.
int InkPixels(const QImage& img, const QRect& r) {
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[img.pixel(x, y)];
    int most = 0;
    for (const auto& [c, n] : counts) most = std::max(most, n);
    return r.width() * r.height() - most;
}

struct PictureCase {
    const char* file;
    int width, height, minColours;
};

class ToolsPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(ToolsPicture, HasItsSizeAndADrawing) {
    const PictureCase& c = GetParam();
    const QImage img = Load(c.file);
    ASSERT_FALSE(img.isNull()) << c.file << " missing or unreadable";
    EXPECT_EQ(img.width(), c.width);
    EXPECT_EQ(img.height(), c.height);
    EXPECT_GE(DistinctColours(img, img.rect()), c.minColours) << c.file << " looks blank";
}

INSTANTIATE_TEST_SUITE_P(RunFolder, ToolsPicture,
                         testing::Values(PictureCase{"Tools-Back.bmp", 600, 517, 60},
                                         PictureCase{"Mtr-Pace.bmp", 55, 88, 20},
                                         PictureCase{"Tools-Check16.bmp", 16, 16, 4},
                                         PictureCase{"Tools-Check13.bmp", 13, 13, 4},
                                         PictureCase{"Tools-Indi.bmp", 14, 14, 4}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// A mark is shown over the background at its place: its edge must be the background's pixels
// there (no frame of another colour around it), and inside it must show something.
TEST(ToolsPictures, MarksBlendIntoTheBackgroundAtTheirPlaces) {
    const QImage back = Load("Tools-Back.bmp");
    ASSERT_FALSE(back.isNull());
    const struct {
        const char* mark;
        QPoint place;
    } places[] = {
        {"Tools-Check16.bmp", {79, 89}},   // RendouChecked
        {"Tools-Check13.bmp", {76, 139}},  // RythmSoundChecked
        {"Tools-Check13.bmp", {76, 153}},  // PaceGuideChecked
        {"Tools-Check16.bmp", {86, 215}},  // WarikomiChecked
        {"Tools-Indi.bmp", {34, 18}},      // IndiMenu, stopwatch
        {"Tools-Indi.bmp", {34, 66}},      // timer
        {"Tools-Indi.bmp", {34, 114}},     // metronome and custom metronome
        {"Tools-Indi.bmp", {65, 243}},     // IndiCstMtr
    };
    for (const auto& p : places) {
        SCOPED_TRACE(std::string(p.mark) + " at " + std::to_string(p.place.x()) + "," +
                     std::to_string(p.place.y()));
        const QImage mark = Load(p.mark);
        ASSERT_FALSE(mark.isNull());
        int edgeMismatches = 0, insideDifferences = 0;
        for (int y = 0; y < mark.height(); ++y)
            for (int x = 0; x < mark.width(); ++x) {
                const bool edge =
                    x == 0 || y == 0 || x == mark.width() - 1 || y == mark.height() - 1;
                const bool same = mark.pixel(x, y) == back.pixel(p.place + QPoint(x, y));
                if (edge && !same) ++edgeMismatches;
                if (!edge && !same) ++insideDifferences;
            }
        EXPECT_EQ(edgeMismatches, 0);
        EXPECT_GT(insideDifferences, 6) << "the mark does not show on the background";
    }
}

TEST(ToolsPictures, BackgroundLeavesTheControlsPlacesClean) {
    const QImage back = Load("Tools-Back.bmp");
    ASSERT_FALSE(back.isNull());
    const QRgb editGrey = qRgb(68, 68, 68);
    // The edit boxes' places (left, top as the window places them) are in the boxes' grey.
    const QRect boxes[] = {
        {161, 58, 40, 20},                                           // edtTimer
        {225, 106, 30, 20}, {284, 106, 16, 20}, {505, 106, 30, 20},  // CTempo, CRythm, CTimes0
        {177, 182, 30, 20}, {248, 182, 16, 20}, {395, 182, 30, 20},  // NTempo, NRythm, NTimes0
    };
    for (const QRect& r : boxes)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ASSERT_EQ(back.pixel(x, y), editGrey) << "edit box place at " << x << "," << y;
    // The gauge's panel, the labels and the list's rows carry no drawing the controls would
    // have to cover.
    const QRect clean[] = {
        {259, 59, 260, 23},   // pnlTimerGG
        {216, 11, 90, 26},    // lblSW
        {435, 107, 36, 20},   // CTimes1
        {514, 136, 36, 18},   // CTime
        {480, 182, 36, 20},   // NTime
        {237, 241, 150, 17},  // lblMetroFile
        {68, 275, 10, 10},    // IndiCM on row 0
        {68, 471, 10, 10},    // IndiCM on row 7
        {304, 268, 35, 22},   // list column 1, row 0
        {468, 464, 35, 22},   // list column 4, row 7
    };
    for (const QRect& r : clean)
        EXPECT_EQ(DistinctColours(back, r), 1)
            << "drawing under the control at " << r.x() << "," << r.y();
    EXPECT_EQ(back.pixel(300, 70), qRgb(51, 51, 51)) << "the gauge's own ground";
}

// Every click area carries its caption (the tools' names, the switches, open and save).
TEST(ToolsPictures, EveryClickAreaCarriesItsCaption) {
    const QImage back = Load("Tools-Back.bmp");
    ASSERT_FALSE(back.isNull());
    const QRect areas[] = {{24, 11, 185, 27},  {24, 59, 120, 27}, {24, 110, 153, 27},
                           {65, 241, 145, 17}, {80, 83, 82, 30},  {75, 137, 114, 16},
                           {75, 153, 180, 16}, {86, 215, 75, 16}, {449, 241, 57, 17},
                           {505, 241, 57, 17}};
    for (size_t i = 0; i < std::size(areas); ++i)
        EXPECT_GT(InkPixels(back, areas[i]), 60) << "click area " << i << " has no caption";
}

// Four 22-pixel rows, one per pace, each drawn and each different.
TEST(ToolsPictures, PacePicturesShowFourDifferentRows) {
    const QImage pace = Load("Mtr-Pace.bmp");
    ASSERT_FALSE(pace.isNull());
    std::vector<QImage> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(pace.copy(0, i * 22, 55, 22));
        EXPECT_GT(InkPixels(rows.back(), rows.back().rect()), 60) << "pace " << i;
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(rows[a], rows[b]) << a << " and " << b;
}

}  // namespace
