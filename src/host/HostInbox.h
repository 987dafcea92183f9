#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace host {

// What the host hands the library through its native entries. The parts that
// act on these values (the run-time configuration, the resource selection,
// the application's lifecycle, the help pop-up) read them here, or install a
// subclass that forwards them. Texts are owned copies.
//
// The start-up values and the asset folders arrive on the rendering thread,
// inside the call-out that asked for them. The focus and screen-state entries
// may come from the host's own thread, so their values are atomic.
class HostInbox {
public:
    HostInbox() = default;
    HostInbox(const HostInbox&) = delete;
    HostInbox& operator=(const HostInbox&) = delete;
    virtual ~HostInbox() = default;

    virtual void readVersionNumber(const std::string& text) { mVersionNumber = text; }
    virtual void readSDCardPath(const std::string& path) { mSDCardPath = path; }
    virtual void readApplicationName(const std::string& name) { mApplicationName = name; }

    // The host's top-level asset folders in its order; only the resolution
    // folders (names starting with "Resource") are kept, through addResourceFolder.
    void receiveAssetFolders(const std::vector<std::string>& names);
    virtual void addResourceFolder(const std::string& name) { mResourceFolders.push_back(name); }

    virtual void windowsFocusChanged() { ++mFocusChanges; }
    virtual void setScreenOnAndUnlocked(bool on) { mScreenOnAndUnlocked = on; }
    // Whether the handset is used comes from the configuration only.
    virtual void setHandsetEnabled(bool) {}
    virtual void helpInitialized() { ++mHelpInitialized; }

    const std::string& versionNumber() const { return mVersionNumber; }
    const std::string& sdCardPath() const { return mSDCardPath; }
    const std::string& applicationName() const { return mApplicationName; }
    const std::vector<std::string>& resourceFolders() const { return mResourceFolders; }
    int focusChanges() const { return mFocusChanges; }
    bool screenOnAndUnlocked() const { return mScreenOnAndUnlocked; }
    int helpInitializedCount() const { return mHelpInitialized; }

private:
    std::string mVersionNumber;
    std::string mSDCardPath;
    std::string mApplicationName;
    std::vector<std::string> mResourceFolders;
    std::atomic<int> mFocusChanges{0};
    std::atomic<bool> mScreenOnAndUnlocked{false};
    std::atomic<int> mHelpInitialized{0};
};

// The inbox the native entries deliver to: the one installed, or a default
// one created on first use and never destroyed.
HostInbox* sharedHostInbox();
// Installs a caller-owned inbox; null goes back to the default one.
void setSharedHostInbox(HostInbox* inbox);

}  // namespace host
