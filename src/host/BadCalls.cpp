#include "host/BadCalls.h"

#include <atomic>

#include "engine/core/Log.h"

namespace host {

namespace {
constexpr int kKinds = static_cast<int>(BadCall::NoAssetManager) + 1;
std::atomic<bool> gLogged[kKinds];
}  // namespace

bool reportBadCall(BadCall kind, const char* what) {
    if (gLogged[static_cast<int>(kind)].exchange(true)) return false;
    engine::logPrint(engine::LogPriority::Error, "HostCalls", "%s; ignored (logged once)", what);
    return true;
}

void forgetBadCalls() {
    for (std::atomic<bool>& logged : gLogged) logged = false;
}

}  // namespace host
