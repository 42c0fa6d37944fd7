// The exported functions of libAudioLib.so: one player, driven from the program's thread.
#include "audiolib.h"

#include <iconv.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "decoder.h"
#include "output.h"

// Runs a single audio player behind a plain C interface. AUD_Create comes first, then
// AUD_SetFileName, which probes the file and keeps its path, length and channel count; AUD_Play
// opens that path again with a new decoder and hands it to the output. Speed and volume live in
// the player's settings, which the output reaches by pointer. The calls that touch the player hold
// apiLock, while the notification pair has its own lock. Calls that return through Result also
// leave their code for AUD_GetLastError.
#define AUD_EXPORT extern "C" __attribute__((visibility("default")))

namespace audiolib {
namespace {

// Shift-JIS (CP932) text to UTF-8; text that is not valid CP932 comes back unchanged, so a UTF-8
// path works as well.
std::string PathFromSjis(const char* text) {
    std::string in(text);
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    // A one-byte half-width katakana becomes three bytes in UTF-8, so three times the input is
    // enough. For "ABC" the buffer is 13 bytes, dstLeft ends at 10, and the text is cut to 3.
    std::string out(in.size() * 3 + 4, '\0');
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || srcLeft != 0) return in;
    out.resize(out.size() - dstLeft);
    return out;
}

// A non-empty path is the mark of a selected file. The output is declared after settings, so it is
// destroyed first and its pointer to them stays valid.
struct Player {
    LiveSettings settings;
    std::string path;  // the selected file (UTF-8), empty when none
    int64_t durationMs = -1;
    int sourceChannels = kChannels;  // the selected file's own channel count
    int64_t startMs = 0;
    int openError = AUD_ERR_NOT_OPEN;  // why no file is selected
    Output output;
    // Set by a successful AUD_Play and cleared by StopPlayer; the end callback leaves it alone.
    bool playing = false;
    bool paused = false;
};

std::mutex apiLock;
// Separate, so a playback being stopped under apiLock can still finish telling its end.
std::mutex notifyLock;
std::unique_ptr<Player> player;
int lastError = AUD_OK;
// Both are guarded by notifyLock, not apiLock.
AudNotifyFn notifyFn = nullptr;
void* notifyUser = nullptr;

// Call with apiLock held. Success is recorded too, so it replaces an earlier error.
int32_t Result(int code) {
    lastError = code;
    return code;
}

void StopPlayer(Player& p) {
    p.output.Stop();
    p.playing = false;
    p.paused = false;
}

}  // namespace
}  // namespace audiolib

using namespace audiolib;

AUD_EXPORT int32_t initSA(void) {
    return 0;
}

AUD_EXPORT int32_t AUD_Create(void) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (player) return Result(AUD_OK);
    // With nothrow, a failed allocation gives a null player and an error code instead of an
    // exception crossing the C interface.
    player.reset(new (std::nothrow) Player);
    return Result(player ? AUD_OK : AUD_ERR_NO_MEMORY);
}

AUD_EXPORT void AUD_Delete(void) {
    // The player is taken out under the lock but stopped after its release, so other calls find no
    // player at once and need not wait for the stop.
    std::unique_ptr<Player> gone;
    {
        std::lock_guard<std::mutex> hold(apiLock);
        gone = std::move(player);
        lastError = AUD_OK;
    }
    if (gone) StopPlayer(*gone);
}

AUD_EXPORT int32_t AUD_GetLastError(void) {
    std::lock_guard<std::mutex> hold(apiLock);
    return lastError;
}

AUD_EXPORT void AUD_SetNotify(AudNotifyFn fn, void* user) {
    std::lock_guard<std::mutex> hold(notifyLock);
    notifyFn = fn;
    notifyUser = user;
}

AUD_EXPORT int32_t AUD_SetFileName(const char* path) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player) return Result(AUD_ERR_UNKNOWN);
    Player& p = *player;
    // The old selection is dropped before the new path is checked, so a failed call leaves no file
    // selected. Speed and volume are kept.
    StopPlayer(p);
    p.path.clear();
    p.durationMs = -1;
    p.sourceChannels = kChannels;
    p.startMs = 0;
    p.openError = AUD_ERR_NOT_OPEN;
    if (!path || !*path) return Result(AUD_ERR_BAD_PARAMETER);
    const std::string file = PathFromSjis(path);
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        p.openError = AUD_ERR_READ;
        return Result(AUD_ERR_READ);
    }
    Decoder probe;
    const int code = probe.Open(file);
    if (code != AUD_OK) {
        p.openError = code;
        return Result(code);
    }
    p.path = file;
    p.durationMs = probe.DurationMs();
    p.sourceChannels = probe.SourceChannels();
    return Result(AUD_OK);
}

AUD_EXPORT int32_t AUD_GetPlaySec(int32_t) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player || player->path.empty() || player->durationMs < 0) return -1;
    // Rounds down: 61999 ms gives 61.
    return static_cast<int32_t>(player->durationMs / 1000);
}

AUD_EXPORT int32_t AUD_GetAudioType(void) {
    std::lock_guard<std::mutex> hold(apiLock);
    return player && !player->path.empty() ? 0 : -1;
}

AUD_EXPORT int32_t AUD_GetPlayBytes(int32_t) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player || player->path.empty() || player->durationMs < 0) return -1;
    // Size of the decoded 16-bit sound, not of the file. Dividing before the channel factor keeps
    // whole frames: at a rate of 8000 with two channels, 1500 ms is 12000 frames, 48000 bytes.
    const int64_t bytes = player->durationMs * kRate / 1000 * kChannels * 2;
    return bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
}

AUD_EXPORT int32_t AUD_SetSpeed(int32_t tenths) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player) return Result(AUD_ERR_UNKNOWN);
    // From half speed (5) to six times (60); a refused value leaves the old one in force.
    if (tenths < 5 || tenths > 60) return Result(AUD_ERR_BAD_PARAMETER);
    player->settings.speedTenths.store(tenths);
    return Result(AUD_OK);
}

AUD_EXPORT int32_t AUD_SetMixVolume(int32_t volume) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player) return Result(AUD_ERR_UNKNOWN);
    if (volume < 0 || volume > 200) return Result(AUD_ERR_BAD_PARAMETER);
    player->settings.volume.store(volume);
    return Result(AUD_OK);
}

AUD_EXPORT int32_t AUD_GetMixVolume(void) {
    std::lock_guard<std::mutex> hold(apiLock);
    return player ? player->settings.volume.load() : -1;
}

AUD_EXPORT int32_t AUD_SetPlayPoint(int32_t ms) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player) return Result(AUD_ERR_UNKNOWN);
    if (ms < 0) return Result(AUD_ERR_BAD_PARAMETER);
    // Used by the next AUD_Play and kept for later ones until AUD_SetFileName resets it, so choose
    // the file first.
    player->startMs = ms;
    return Result(AUD_OK);
}

AUD_EXPORT int32_t AUD_Play(intptr_t window, int32_t, int32_t) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player) return Result(AUD_ERR_UNKNOWN);
    Player& p = *player;
    StopPlayer(p);
    // A file that failed to open is reported by its own cause, which tells the learner more.
    if (p.path.empty()) return Result(p.openError);
    auto decoder = std::make_unique<Decoder>();
    // A mono recording stays mono, and every recording at its own rate (up to a bound), until
    // the speed change is done.
    const int opened = decoder->OpenAtSourceRate(p.path, kSpeedChangeMaxRate,
                                                 p.sourceChannels == 1 ? 1 : kChannels);
    if (opened != AUD_OK) return Result(opened);
    if (p.startMs > 0 && !decoder->Seek(p.startMs)) return Result(AUD_ERR_BAD_PARAMETER);
    // The notification is read when the end comes, so a later AUD_SetNotify applies.
    auto onEnd = [window](int status) {
        AudNotifyFn fn;
        void* user;
        {
            std::lock_guard<std::mutex> h(notifyLock);
            fn = notifyFn;
            user = notifyUser;
        }
        // Called after notifyLock is released, so the function may itself call AUD_SetNotify
        // without deadlock.
        if (fn) fn(window, status, user);
    };
    const int started = p.output.Start(std::move(decoder), &p.settings, onEnd);
    if (started != AUD_OK) return Result(started);
    p.playing = true;
    return Result(AUD_OK);
}

AUD_EXPORT int32_t AUD_Pause(void) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player) return Result(AUD_ERR_UNKNOWN);
    // Pausing when nothing plays, or twice, changes nothing and still returns AUD_OK.
    if (player->playing && !player->paused) {
        player->output.Pause(true);
        player->paused = true;
    }
    return Result(AUD_OK);
}

AUD_EXPORT int32_t AUD_Restart(void) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player) return Result(AUD_ERR_UNKNOWN);
    if (player->playing && player->paused) {
        player->output.Pause(false);
        player->paused = false;
    }
    return Result(AUD_OK);
}

AUD_EXPORT int32_t AUD_Stop(void) {
    std::lock_guard<std::mutex> hold(apiLock);
    if (!player) return Result(AUD_ERR_UNKNOWN);
    // The file and start point stay, so AUD_Play can begin again from there.
    StopPlayer(*player);
    return Result(AUD_OK);
}
