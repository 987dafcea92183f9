#include "host/HostInbox.h"

#include <cstring>

#include "engine/core/Log.h"

namespace host {

namespace {

const char* const kResolveLogTag = "JOXTargetResolve";
const char kResourcePrefix[] = "Resource";

HostInbox*& installed() {
    static HostInbox* inbox = nullptr;
    return inbox;
}

}  // namespace

void HostInbox::receiveAssetFolders(const std::vector<std::string>& names) {
    engine::logPrint(engine::LogPriority::Debug, kResolveLogTag, "Eneter here string count = %d",
                     static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.compare(0, std::strlen(kResourcePrefix), kResourcePrefix) != 0) continue;
        addResourceFolder(name);
        engine::logPrint(engine::LogPriority::Debug, kResolveLogTag, "Asset Folders %d =  %s",
                         static_cast<int>(i), name.c_str());
    }
}

HostInbox* sharedHostInbox() {
    static HostInbox* fallback = new HostInbox();
    return installed() ? installed() : fallback;
}

void setSharedHostInbox(HostInbox* inbox) { installed() = inbox; }

}  // namespace host
