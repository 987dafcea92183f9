#pragma once

#include "navigation/ScreenFlowHandler.h"
#include "unit/JOXExtensions/JOXCommon/ScreenTest.h"

namespace screentest {

// A screen test whose navigator starts and ends empty: nothing on its
// stack, no screens registered, no settings.
class NavigatorTest : public ScreenTest {
protected:
    using ScreenTest::ScreenTest;

    // Before the engine's: the pop-up it may still hold sits in a running scene.
    void SetUp() override {
        resetNavigator();
        ScreenTest::SetUp();
    }

    void TearDown() override {
        resetNavigator();
        ScreenTest::TearDown();
    }

private:
    static void resetNavigator() {
        jox::ScreenFlowHandler* navigator = jox::ScreenFlowHandler::sharedScreenFlowHandler();
        navigator->Reset();
        navigator->GetScreenRegistry().Clear();
        navigator->SetSettings(nullptr);
    }
};

}  // namespace screentest
