// A stand-in for libAudioLib.so: records each call, answers with chosen error codes and lets the
// test end playback as the real library's output thread would.
#include <cstdint>
#include <string>
#include <vector>

#define STANDIN extern "C" __attribute__((visibility("default")))

namespace {

using NotifyFn = void (*)(intptr_t, int32_t, void*);

std::vector<std::string> calls;
int32_t lastError = 0;
int32_t playError = 0;
NotifyFn notify = nullptr;
void* notifyUser = nullptr;
intptr_t window = 0;

// Every logged call overwrites lastError with its own result, so a code returned by AUD_Play lasts
// for AUD_GetLastError until the next logged call sets it to 0.
int32_t Log(const std::string& call, int32_t result = 0) {
    calls.push_back(call);
    lastError = result;
    return result;
}

}  // namespace

STANDIN std::vector<std::string>* Standin_Calls() {
    return &calls;
}
STANDIN void Standin_SetPlayError(int32_t code) {
    playError = code;
}
// The end of the recording as the output thread tells it.
STANDIN void Standin_End(int32_t status) {
    // Does nothing until AUD_SetNotify has given a function; window is the handle of the latest
    // AUD_Play, or 0 before the first.
    if (notify) notify(window, status, notifyUser);
}

STANDIN int32_t initSA() {
    return Log("initSA");
}
STANDIN int32_t AUD_Create() {
    return Log("Create");
}
STANDIN void AUD_Delete() {
    Log("Delete");
}
STANDIN int32_t AUD_GetLastError() {
    return lastError;
}
STANDIN void AUD_SetNotify(NotifyFn fn, void* user) {
    notify = fn;
    notifyUser = user;
}
STANDIN int32_t AUD_SetFileName(const char* path) {
    // Keeps what follows the last slash, so the record does not depend on the test's folder.
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const std::string p(path);
    return Log("SetFileName " + p.substr(p.find_last_of('/') + 1));
}
// Answered without Log, so asking neither adds to the record nor resets the last error.
STANDIN int32_t AUD_GetPlaySec(int32_t) {
    return 12;
}
STANDIN int32_t AUD_GetAudioType() {
    return 0;
}
STANDIN int32_t AUD_GetPlayBytes(int32_t) {
    // 2,116,800 bytes, in step with the 12 seconds AUD_GetPlaySec reports.
    return 12 * 176400;
}
STANDIN int32_t AUD_SetSpeed(int32_t tenths) {
    return Log("SetSpeed " + std::to_string(tenths));
}
STANDIN int32_t AUD_SetMixVolume(int32_t volume) {
    return Log("SetMixVolume " + std::to_string(volume));
}
STANDIN int32_t AUD_GetMixVolume() {
    return 0;
}
STANDIN int32_t AUD_SetPlayPoint(int32_t) {
    return 0;
}
STANDIN int32_t AUD_Play(intptr_t w, int32_t, int32_t) {
    window = w;
    return Log("Play", playError);
}
STANDIN int32_t AUD_Pause() {
    return Log("Pause");
}
STANDIN int32_t AUD_Restart() {
    return Log("Restart");
}
STANDIN int32_t AUD_Stop() {
    return Log("Stop");
}
