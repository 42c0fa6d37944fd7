#pragma once
// An output that keeps exact time: its clock is the frame counter, and it renders only when the
// test (or a synchronous Play's wait) moves it on. Everything it renders is kept.

#include <cmath>
#include <vector>

#include "libs/tonewell/sound_device.h"

namespace lumetra::test {

class ExactOutput final : public tonewell::Output {
  public:
    struct Shared {
        std::vector<float> rendered;  // interleaved stereo
        int64_t callNs = 0;           // the time an API call sees; at least the device's time
        uint32_t sleeps = 0;
        tonewell::Mixer* mixer = nullptr;
        class ExactOutput* output = nullptr;  // the open output, if any
    };

    ExactOutput(Shared* shared, uint32_t rate, uint32_t period)
        : s_(shared), rate_(rate), period_(period) {
        s_->output = this;
    }
    ~ExactOutput() override { s_->output = nullptr; }
    uint32_t Rate() const override { return rate_; }
    uint32_t PeriodFrames() const override { return period_; }
    void Start(tonewell::Mixer* mixer) override {
        s_->mixer = mixer;
        Pull();  // the device's first period starts at once
        s_->callNs = 0;
    }
    int64_t NowNs() override { return s_->callNs; }
    void Sleep(uint32_t ms) override {
        ++s_->sleeps;
        Advance(static_cast<uint64_t>(ms) * rate_ / 1000);
    }

    static int64_t NsOfFrame(uint64_t frame, uint32_t rate) {
        return static_cast<int64_t>(std::llround(static_cast<double>(frame) * 1e9 / rate));
    }
    // Moves time on by frames; the device pulls its next period when time reaches its first
    // frame, stamped with exactly that time.
    void Advance(uint64_t frames) {
        now_ += frames;
        while (s_->mixer->Position() <= now_) Pull();
        s_->callNs = NsOfFrame(now_, rate_);
    }
    uint64_t NowFrame() const { return now_; }

  private:
    void Pull() {
        const uint64_t at = s_->mixer->Position();
        const size_t old = s_->rendered.size();
        s_->rendered.resize(old + 2 * static_cast<size_t>(period_));
        s_->mixer->Render(s_->rendered.data() + old, period_, NsOfFrame(at, rate_));
    }

    uint64_t now_ = 0;
    Shared* s_;
    uint32_t rate_;
    uint32_t period_;
};

}  // namespace lumetra::test
