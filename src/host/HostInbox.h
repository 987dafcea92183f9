#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/AssetSource.h"

namespace host {

// The start-up texts the host has delivered so far; a text the host has not
// sent is absent. revision grows with every delivery.
struct HostTexts {
    std::optional<std::string> versionNumber;
    std::optional<std::string> sdCardPath;
    std::optional<std::string> applicationName;
    unsigned revision = 0;
};

// A touch or key the host passed, kept until the rendering thread's next
// frame. Touches carry pointer ids and view pixels; keys their code.
struct InputEvent {
    enum class Kind { TouchesBegan, TouchesMoved, TouchesEnded, TouchesCancelled, KeyDown, KeyUp };
    Kind kind = Kind::TouchesBegan;
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;
    int keyCode = 0;
};

// What the host hands the library through its native entries, kept from
// whenever it arrives: before the first surface, inside a call-out, or later.
// The parts that act on these values (the run-time configuration, the
// resource selection, the application's lifecycle, the help pop-up, the
// splash screen) take them from here on the rendering thread.
//
// The host calls its entries on its own threads (the UI thread for focus,
// screen state, web view and advertisements; the rendering thread inside a
// call-out), so the texts and folders are guarded and the counters atomic.
class HostInbox {
public:
    HostInbox() = default;
    HostInbox(const HostInbox&) = delete;
    HostInbox& operator=(const HostInbox&) = delete;

    void readVersionNumber(const std::string& text);
    void readSDCardPath(const std::string& path);
    void readApplicationName(const std::string& name);

    // The host's top-level asset folders in its order; only the resolution
    // folders (names starting with "Resource") are kept.
    void receiveAssetFolders(const std::vector<std::string>& names);

    // The application package's files as the host reads them; the start
    // takes the last one offered, and refuses any offered after that
    // (false): the files read so far came from the first.
    bool offerAssets(std::shared_ptr<const engine::AssetSource> assets);
    std::shared_ptr<const engine::AssetSource> takeAssets();
    bool assetsTaken() const;

    // Touches and keys from any thread, taken in order of arrival.
    void postInput(InputEvent event);
    std::vector<InputEvent> takeInput();

    void windowsFocusChanged() { ++mFocusChanges; }
    void setScreenOnAndUnlocked(bool on) { mScreenOnAndUnlocked = on; }
    // Whether the handset is used comes from the configuration only.
    void setHandsetEnabled(bool) {}
    void helpInitialized() { ++mHelpInitialized; }
    // The full-screen advertisement was closed or could not be shown.
    void interstitialEnded() { ++mInterstitialEnds; }

    // Copies, taken under the lock.
    HostTexts texts() const;
    unsigned textsRevision() const { return mTextsRevision; }
    std::string versionNumber() const;
    std::string sdCardPath() const;
    std::string applicationName() const;
    // Every resolution folder delivered, in order of arrival.
    std::vector<std::string> resourceFolders() const;

    int focusChanges() const { return mFocusChanges; }
    bool screenOnAndUnlocked() const { return mScreenOnAndUnlocked; }
    int helpInitializedCount() const { return mHelpInitialized; }
    int interstitialEnds() const { return mInterstitialEnds; }

    // Forgets the texts, folders and screen state, as in a new process. The
    // revision and the event counts only grow, so a reader comparing them
    // with what it saw last misses nothing. For tests.
    void reset();

private:
    void storeText(std::optional<std::string> HostTexts::*field, const std::string& text);

    mutable std::mutex mMutex;
    HostTexts mTexts;
    std::vector<std::string> mResourceFolders;
    std::shared_ptr<const engine::AssetSource> mAssets;
    bool mAssetsTaken = false;
    std::vector<InputEvent> mInput;
    std::atomic<unsigned> mTextsRevision{0};
    std::atomic<int> mFocusChanges{0};
    std::atomic<bool> mScreenOnAndUnlocked{false};
    std::atomic<int> mHelpInitialized{0};
    std::atomic<int> mInterstitialEnds{0};
};

// The one inbox the native entries deliver to, created on first use and
// never replaced or destroyed.
HostInbox* sharedHostInbox();

}  // namespace host
