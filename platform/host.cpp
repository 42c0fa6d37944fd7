#include "platform/host.h"

#include <cassert>

namespace lumetra {

namespace {
Host* g_host = nullptr;
}

Host& host() {
    assert(g_host && "no host installed");
    return *g_host;
}

void SetHost(Host* h) { g_host = h; }

void Host::RunModal(ModalSession& session) {
    session.Open();
    ProcessMessages();
    while (!session.Finished()) {
        // A modal window waits for input; wake at least every 50 ms so a session closed from
        // outside dispatch (a posted task) is noticed.
        WaitForMessages(CountAfterMs(NowCount(), 50));
        ProcessMessages();
    }
    session.Close();
}

int64_t Host::NowCount() {
    int64_t c = 0;
    if (!PerfCount(&c)) c = static_cast<int64_t>(TickMs()) * PerfFrequency() / 1000;
    return c;
}

int64_t Host::CountAfterMs(int64_t fromCount, uint64_t ms) {
    const int64_t f = PerfFrequency();
    // ms is at most 2^32; f at most 10^9: the product stays below 2^63.
    return fromCount + static_cast<int64_t>(ms) * (f / 1000) +
           static_cast<int64_t>(ms) * (f % 1000) / 1000;
}

}  // namespace lumetra
