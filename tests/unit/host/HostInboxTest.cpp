#include "host/HostInbox.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// The host's UI thread delivers while the rendering thread takes: every
// text read is one the host sent, whole, and the revision never goes back.
TEST(HostInboxTest, EntriesFromTheHostsThreadArriveWholeAndInOrder) {
    host::HostInbox inbox;
    constexpr int kDeliveries = 2000;
    std::thread ui([&inbox] {
        for (int i = 0; i < kDeliveries; ++i) {
            inbox.readVersionNumber("version " + std::to_string(i));
            inbox.windowsFocusChanged();
            inbox.setScreenOnAndUnlocked(i % 2 == 1);
        }
    });
    unsigned seen = 0;
    while (inbox.focusChanges() < kDeliveries) {
        const host::HostTexts texts = inbox.texts();
        ASSERT_GE(texts.revision, seen);
        seen = texts.revision;
        if (texts.versionNumber) {
            ASSERT_EQ(texts.versionNumber->rfind("version ", 0), 0u);
        }
    }
    ui.join();
    const host::HostTexts last = inbox.texts();
    EXPECT_EQ(last.versionNumber, "version " + std::to_string(kDeliveries - 1));
    EXPECT_FALSE(last.sdCardPath.has_value());
    EXPECT_EQ(last.revision, static_cast<unsigned>(kDeliveries));
    EXPECT_TRUE(inbox.screenOnAndUnlocked());
}

TEST(HostInboxTest, AResetForgetsTheValuesButNotTheCounts) {
    host::HostInbox inbox;
    inbox.readApplicationName("Tintpool");
    inbox.receiveAssetFolders({"Resource1280x720", "Audio"});
    inbox.interstitialEnded();
    inbox.setScreenOnAndUnlocked(true);
    const unsigned before = inbox.textsRevision();
    inbox.reset();
    EXPECT_FALSE(inbox.texts().applicationName.has_value());
    EXPECT_TRUE(inbox.resourceFolders().empty());
    EXPECT_FALSE(inbox.screenOnAndUnlocked());
    // A reader comparing with what it saw last still sees a change.
    EXPECT_GT(inbox.textsRevision(), before);
    EXPECT_EQ(inbox.interstitialEnds(), 1);
}

}  // namespace
