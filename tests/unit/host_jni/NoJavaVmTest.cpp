// The JNI variant loaded where no Java VM handed itself over (JNI_OnLoad
// never ran): every call-out is logged and skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "host/CDataStorage.h"
#include "host/HostCalls.h"

namespace {

TEST(NoJavaVm, CallOutsAreLoggedUnderTheirClassTagAndSkipped) {
    std::vector<std::string> log;
    engine::setLogSink([&](const engine::LogLine& line) { log.push_back(line.tag + ": " + line.text); });
    EXPECT_EQ(CDataStorage::getInteger("level", 5), 0);
    initAdsJNI(1);
    scrollWebViewJNI(2);
    engine::setLogSink({});
    EXPECT_EQ(log, (std::vector<std::string>{"libJoxAndroidJniHelper: No Java VM available",
                                             "libJoxAndroidIntegratedAds: No Java VM available",
                                             "JniMethodLookup: No Java VM available"}));
}

}  // namespace
