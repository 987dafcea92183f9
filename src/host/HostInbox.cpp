#include "host/HostInbox.h"

#include <cstring>

#include "engine/core/Log.h"

namespace host {

namespace {
const char* const kResolveLogTag = "JOXTargetResolve";
const char kResourcePrefix[] = "Resource";
}  // namespace

void HostInbox::storeText(std::optional<std::string> HostTexts::*field, const std::string& text) {
    std::lock_guard<std::mutex> lock(mMutex);
    mTexts.*field = text;
    mTextsRevision = ++mTexts.revision;
}

void HostInbox::readVersionNumber(const std::string& text) { storeText(&HostTexts::versionNumber, text); }
void HostInbox::readSDCardPath(const std::string& path) { storeText(&HostTexts::sdCardPath, path); }
void HostInbox::readApplicationName(const std::string& name) { storeText(&HostTexts::applicationName, name); }

void HostInbox::receiveAssetFolders(const std::vector<std::string>& names) {
    engine::logPrint(engine::LogPriority::Debug, kResolveLogTag, "Eneter here string count = %d",
                     static_cast<int>(names.size()));
    std::lock_guard<std::mutex> lock(mMutex);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.compare(0, std::strlen(kResourcePrefix), kResourcePrefix) != 0) continue;
        mResourceFolders.push_back(name);
        engine::logPrint(engine::LogPriority::Debug, kResolveLogTag, "Asset Folders %d =  %s", static_cast<int>(i),
                         name.c_str());
    }
}

bool HostInbox::offerAssets(std::shared_ptr<const engine::AssetSource> assets) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mAssetsTaken) return false;
    mAssets = std::move(assets);
    return true;
}

std::shared_ptr<const engine::AssetSource> HostInbox::takeAssets() {
    std::lock_guard<std::mutex> lock(mMutex);
    mAssetsTaken = true;
    return mAssets;
}

bool HostInbox::assetsTaken() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mAssetsTaken;
}

void HostInbox::postInput(InputEvent event) {
    std::lock_guard<std::mutex> lock(mMutex);
    mInput.push_back(std::move(event));
}

std::vector<InputEvent> HostInbox::takeInput() {
    std::vector<InputEvent> taken;
    std::lock_guard<std::mutex> lock(mMutex);
    taken.swap(mInput);
    return taken;
}

HostTexts HostInbox::texts() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mTexts;
}

std::string HostInbox::versionNumber() const { return texts().versionNumber.value_or(""); }
std::string HostInbox::sdCardPath() const { return texts().sdCardPath.value_or(""); }
std::string HostInbox::applicationName() const { return texts().applicationName.value_or(""); }

std::vector<std::string> HostInbox::resourceFolders() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mResourceFolders;
}

void HostInbox::reset() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const unsigned revision = mTexts.revision + 1;
        mTexts = HostTexts();
        mTexts.revision = revision;
        mTextsRevision = revision;
        mResourceFolders.clear();
        mAssets.reset();
        mAssetsTaken = false;
        mInput.clear();
    }
    mScreenOnAndUnlocked = false;
}

HostInbox* sharedHostInbox() {
    static HostInbox* inbox = new HostInbox();
    return inbox;
}

}  // namespace host
