// How many characters per second DrawChar places, in vertical and horizontal writing: a first
// pass over a page of text (shaping and rendering each new character) and the steady rate once
// the characters are cached, both with the chase exercise's OR copy of each cell onto the screen.
//
// Run: build*/bin/glyph_draw_bench [folder]   (with a folder, the last page of each writing is
// saved there as glyph-draw-vertical.png and glyph-draw-horizontal.png to look at)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "platform/sjis.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

using namespace lumetra;

namespace {

const char* const kSample =
    "　春の朝、川べりの道を歩くと、水面に映る空がゆっくりと流れていく。「読む」という行為は、"
    "目が文字を追うだけではなく、意味のまとまりを先回りして掴むことだ。速く読む人ほど、一字一字を"
    "声に出さず、句読点ごとの塊で理解している――そう気づいたのは、ある冬の夜のことだった。"
    "ＡＢＣ１２３、カタカナのテキストー（括弧）も混ぜておく。";

std::vector<std::string> Characters() {
    const std::string bytes = sjis::FromUtf8(kSample);
    std::vector<std::string> out;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = sjis::IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        out.push_back(bytes.substr(i, n));
        i += n;
    }
    return out;
}

// Draws pages of text until `total` characters are placed; returns characters per second.
double Run(const std::vector<std::string>& chars, int total) {
    QElapsedTimer t;
    t.start();
    int placed = 0;
    size_t next = 0;
    while (placed < total) {
        ClearScreen(kBothSurfaces);
        for (int line = 0; line < ScreenGrid.lineCount && placed < total; ++line) {
            for (int col = 0; col < ScreenGrid.perLine && placed < total; ++col) {
                DrawChar(line, col, chars[next]);
                next = (next + 1) % chars.size();
                ++placed;
            }
        }
    }
    const double s = t.nsecsElapsed() / 1e9;
    return s > 0 ? placed / s : 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    UserData.UD_FONT = DefaultFontName();
    SettingsStore = DefaultSettings();
    MenuPosition = 0;
    StepMenu[0] = TrainingEntry{};
    StepMenu[0].kind = kKindChase;
    StepMenu[0].param(1) = 1;
    SetScreenSize(1200, 800);
    ShowScreen(1);

    const std::vector<std::string> chars = Characters();
    for (int vertical : {1, 0}) {
        TrainingText.direction = vertical;
        SetupWriter(30);
        const double first = Run(chars, static_cast<int>(chars.size()));
        const double steady = Run(chars, 200000);
        const char* name = vertical ? "vertical" : "horizontal";
        std::printf("glyph-draw writing=%s cell=%d first_pass_chars_per_s=%.0f chars_per_s=%.0f\n",
                    name, ScreenGrid.cellSize, first, steady);
        if (!folder.isEmpty()) {
            Run(chars, static_cast<int>(chars.size()));
            ScreenImage.save(QDir(folder).filePath(QString("glyph-draw-%1.png").arg(name)));
        }
    }
    return 0;
}
