// Writes the trainer's sound effects and its beep as WAV files (48 kHz, 16-bit, mono) into the
// folder given as the only argument. Every sound is synthesised here: sine partials and
// band-limited buzzes under smooth envelopes that start and end at zero, so nothing clicks.
//
// Usage: generate_sounds <folder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

struct Partial {
    double ratio;      // of the fundamental
    double amplitude;  // relative
    double decay;      // multiplies the tone's decay rate (higher partials fade sooner)
};

struct Note {
    double startS = 0;
    double freq = 1000;
    double lengthS = 0.1;  // from onset to the end of the release
    double attackS = 0.003;
    double tauS = 0.05;  // exponential decay time constant; 0: held
    double releaseS = 0.015;
    double gain = 1.0;
};

// Raised-cosine ramp from 0 to 1 over [0, len).
double Ramp(double t, double len) {
    if (len <= 0 || t >= len) return 1.0;
    if (t <= 0) return 0.0;
    return 0.5 - 0.5 * std::cos(kPi * t / len);
}

double Envelope(const Note& n, double t, double decayMul) {
    double e = Ramp(t, n.attackS) * Ramp(n.lengthS - t, n.releaseS);
    if (n.tauS > 0 && t > n.attackS) e *= std::exp(-(t - n.attackS) * decayMul / n.tauS);
    return e;
}

void Grow(Buffer& b, size_t n) {
    if (b.size() < n) b.resize(n, 0.0);
}

void AddNote(Buffer& b, const Note& n, const std::vector<Partial>& partials) {
    const size_t first = static_cast<size_t>(std::lround(n.startS * kRate));
    const size_t count = static_cast<size_t>(std::lround(n.lengthS * kRate));
    Grow(b, first + count);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double s = 0;
        for (const Partial& p : partials) {
            const double f = n.freq * p.ratio;
            if (f >= kRate * 0.45) continue;
            s += p.amplitude * Envelope(n, t, p.decay) * std::sin(2 * kPi * f * t);
        }
        b[first + i] += n.gain * s;
    }
}

// A round electronic beep: strong fundamental, a little second and third harmonic.
const std::vector<Partial> kBeepTimbre = {{1.0, 1.0, 1.0}, {2.0, 0.18, 1.6}, {3.0, 0.05, 2.2}};
// A pure, soft tone.
const std::vector<Partial> kSoftTimbre = {{1.0, 1.0, 1.0}, {2.0, 0.06, 1.5}};
// A small bell: the harmonics a struck bar gives, the upper ones fading first.
const std::vector<Partial> kBellTimbre = {
    {1.0, 1.0, 1.0}, {2.0, 0.32, 1.8}, {3.01, 0.12, 2.6}, {4.18, 0.07, 3.5}, {5.43, 0.03, 4.5}};

// A warm buzz: two slightly detuned band-limited sawtooth-like tones with the upper harmonics
// rolled off, so it is clearly "wrong" without being harsh.
void AddBuzz(Buffer& b, double startS, double freq, double lengthS, double gain) {
    std::vector<Partial> partials;
    for (int k = 1; freq * k < 3200; ++k) {
        partials.push_back({static_cast<double>(k), 1.0 / std::pow(k, 1.35), 1.0});
    }
    Note n;
    n.startS = startS;
    n.freq = freq;
    n.lengthS = lengthS;
    n.attackS = 0.012;
    n.tauS = 0;
    n.releaseS = std::min(0.06, lengthS / 3);
    n.gain = gain;
    AddNote(b, n, partials);
    n.freq = freq * 1.007;
    n.gain = gain * 0.6;
    AddNote(b, n, partials);
}

Note Beep(double startS, double freq, double lengthS, double tauS) {
    Note n;
    n.startS = startS;
    n.freq = freq;
    n.lengthS = lengthS;
    n.attackS = 0.003;
    n.tauS = tauS;
    n.releaseS = std::min(0.02, lengthS / 3);
    return n;
}

Note Bell(double startS, double freq, double lengthS) {
    Note n;
    n.startS = startS;
    n.freq = freq;
    n.lengthS = lengthS;
    n.attackS = 0.002;
    n.tauS = 0.22;
    n.releaseS = 0.08;
    return n;
}

// Scales the sound so that its loudest sample is peak, with a few milliseconds of silence after.
Buffer Finish(Buffer b, double peak) {
    double m = 0;
    for (double s : b) m = std::max(m, std::fabs(s));
    if (m > 0) {
        for (double& s : b) s *= peak / m;
    }
    b.resize(b.size() + kRate / 200, 0.0);
    return b;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

bool WriteWav(const std::string& path, const Buffer& b) {
    const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (double s : b) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

struct Effect {
    const char* name;
    Buffer sound;
};

std::vector<Effect> MakeEffects() {
    std::vector<Effect> fx;
    {  // a neutral soft blip for the reserved slot
        Buffer b;
        AddNote(b, Beep(0, 1000, 0.06, 0.03), kSoftTimbre);
        fx.push_back({"reservation", Finish(b, 0.3)});
    }
    {  // count-in: three short A5 beeps a second apart, then a long A6
        Buffer b;
        for (int i = 0; i < 3; ++i) AddNote(b, Beep(i * 1.0, 880, 0.12, 0.07), kBeepTimbre);
        Note last = Beep(3.0, 1760, 0.9, 0.45);
        last.releaseS = 0.15;
        AddNote(b, last, kBeepTimbre);
        fx.push_back({"PiPiPiPon", Finish(b, 0.5)});
    }
    {  // accented beat
        Buffer b;
        AddNote(b, Beep(0, 1760, 0.1, 0.05), kBeepTimbre);
        fx.push_back({"Pi", Finish(b, 0.55)});
    }
    {  // plain beat: lower, rounder and a little softer than the accent
        Buffer b;
        AddNote(b, Beep(0, 880, 0.08, 0.04), kSoftTimbre);
        fx.push_back({"Pu", Finish(b, 0.42)});
    }
    {  // short signal
        Buffer b;
        AddNote(b, Beep(0, 2093, 0.05, 0.025), kBeepTimbre);
        fx.push_back({"Pi2", Finish(b, 0.45)});
    }
    {  // end signal: two accented beeps
        Buffer b;
        AddNote(b, Beep(0, 1760, 0.09, 0.05), kBeepTimbre);
        AddNote(b, Beep(0.15, 1760, 0.09, 0.05), kBeepTimbre);
        fx.push_back({"PiPi", Finish(b, 0.5)});
    }
    {  // wrong answer: a short and a long low buzz, the second a little lower
        Buffer b;
        AddBuzz(b, 0, 165, 0.13, 1.0);
        AddBuzz(b, 0.19, 147, 0.45, 1.0);
        fx.push_back({"BuBuu", Finish(b, 0.42)});
    }
    {  // right answer: a bright two-note chime, E6 then C6
        Buffer b;
        AddNote(b, Bell(0, 1318.5, 0.55), kBellTimbre);
        AddNote(b, Bell(0.2, 1046.5, 0.75), kBellTimbre);
        fx.push_back({"PinPon", Finish(b, 0.5)});
    }
    {  // single right tone
        Buffer b;
        AddNote(b, Bell(0, 1318.5, 0.5), kBellTimbre);
        fx.push_back({"Pin", Finish(b, 0.5)});
    }
    {  // single wrong tone
        Buffer b;
        AddBuzz(b, 0, 155, 0.22, 1.0);
        fx.push_back({"Bu", Finish(b, 0.42)});
    }
    {  // soft click: a very short high tick over a little body
        Buffer b;
        Note tick = Beep(0, 3000, 0.018, 0.004);
        tick.attackS = 0.0008;
        tick.releaseS = 0.004;
        AddNote(b, tick, kSoftTimbre);
        Note body = Beep(0, 1500, 0.025, 0.006);
        body.attackS = 0.001;
        body.releaseS = 0.006;
        body.gain = 0.5;
        AddNote(b, body, kSoftTimbre);
        fx.push_back({"ClckPi", Finish(b, 0.3)});
    }
    {  // the simple beep of the eye-movement drill
        Buffer b;
        AddNote(b, Beep(0, 1000, 0.07, 0), kBeepTimbre);
        fx.push_back({"Beep", Finish(b, 0.4)});
    }
    return fx;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const Effect& e : MakeEffects()) {
        const std::string path = folder + "/" + e.name + ".wav";
        if (!WriteWav(path, e.sound)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
