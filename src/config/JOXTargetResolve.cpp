#include "config/JOXTargetResolve.h"

#include "host/HostCalls.h"
#include "host/HostInbox.h"

namespace {
JOXTargetResolve*& instance() {
    static JOXTargetResolve* resolve = nullptr;
    return resolve;
}
}  // namespace

JOXTargetResolve* JOXTargetResolve::sharedTargetResolve() {
    if (!instance()) {
        instance() = new JOXTargetResolve();
        instance()->initJoxUtilsJNI();
    }
    return instance();
}

void JOXTargetResolve::purgeTargetResolve() {
    delete instance();
    instance() = nullptr;
}

void JOXTargetResolve::initJoxUtilsJNI() {
    host::HostInbox* inbox = host::sharedHostInbox();
    // The inbox keeps every folder ever delivered; only this answer counts.
    const size_t before = inbox->resourceFolders().size();
    ::initJoxUtilsJNI();
    const std::vector<std::string> folders = inbox->resourceFolders();
    mFolders.assign(folders.begin() + static_cast<long>(before), folders.end());
}
