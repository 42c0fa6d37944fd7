// Draws the level message's background into <images folder>/MessDlg.bmp and writes its short
// fanfare into <start folder>/Music.wav (plain additive synthesis, 16-bit mono, 44.1 kHz).
//
// Usage: level_pictures <images folder> <start folder>

#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "content/pictures/level_pictures.h"
#include "content/pictures/picture_style.h"

namespace {

// Builds a sound and a picture for the level message. The sound is mixed in one growing buffer of
// doubles: Fanfare calls AddNote for each note, overlapping notes add up, and WriteWav clips the
// sum and stores it as 16-bit samples. main saves the picture first, so a failure there leaves the
// sound unwritten.
constexpr int kRate = 44100;

// A bright bell-like note: a few harmonics with a quick attack and an exponential decay.
void AddNote(std::vector<double>& out, double startS, double lengthS, double freq, double gain) {
  const size_t first = static_cast<size_t>(startS * kRate);
  const size_t count = static_cast<size_t>(lengthS * kRate);
  // Only grows, so notes may overlap and come in any order; new samples start silent.
  if (out.size() < first + count) out.resize(first + count, 0.0);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The ramps, 8 ms in and 30 ms out, bring both ends to zero so that a note doesn't click.
    const double attack = std::min(1.0, t / 0.008);
    const double release = std::min(1.0, (lengthS - t) / 0.03);
    // Decay is relative to the note's length: short or long, it nears 5% (e^-3) at its end.
    const double env = attack * release * std::exp(-3.0 * t / lengthS);
    double v = 0;
    const double harmonics[][2] = {{1, 1.0}, {2, 0.45}, {3, 0.22}, {4, 0.10}};
    for (const auto& h : harmonics) v += h[1] * std::sin(2 * M_PI * freq * h[0] * t);
    out[first + i] += gain * env * v;
  }
}

void WriteWav(const std::vector<double>& samples, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary);
  if (!f) throw std::runtime_error("cannot write " + file.string());
  auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // Counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
  // header, then the samples.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (const double s : samples) {
    const double c = std::max(-1.0, std::min(1.0, s));
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32000))));
  }
  // Stream errors stick, so this one check catches a failure in the writes above.
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

// A rising fanfare in C major, about 2.6 seconds.
std::vector<double> Fanfare() {
  std::vector<double> s;
  const double c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5;
  AddNote(s, 0.00, 0.30, c5, 0.20);
  AddNote(s, 0.15, 0.30, e5, 0.20);
  AddNote(s, 0.30, 0.30, g5, 0.20);
  AddNote(s, 0.45, 0.90, c6, 0.22);
  AddNote(s, 0.45, 0.90, g5, 0.12);
  AddNote(s, 1.20, 0.20, g5, 0.18);
  // The closing chord stays under 0.50 * 1.77 = 0.885 (summed gains times summed harmonics), so
  // WriteWav doesn't clip it.
  AddNote(s, 1.40, 1.20, c6, 0.24);
  AddNote(s, 1.40, 1.20, e5, 0.14);
  AddNote(s, 1.40, 1.20, c5, 0.12);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: level_pictures <images folder> <start folder>\n");
    return 2;
  }
  try {
    picture_style::SaveBmp(picture_style::DrawLevelDialogBackground(),
                           std::filesystem::path(argv[1]) / "MessDlg.bmp");
    WriteWav(Fanfare(), std::filesystem::path(argv[2]) / "Music.wav");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
