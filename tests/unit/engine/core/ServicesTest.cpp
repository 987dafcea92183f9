#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineTest.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/NotificationCenter.h"

namespace engine {
namespace {

using ServicesTest = testing::EngineTest;

TEST_F(ServicesTest, NotificationsReachObserversAddedBeforeThePost) {
    NotificationCenter& center = NotificationCenter::shared();
    std::vector<std::string> seen;
    int first = 0, second = 0, late = 0;
    center.addObserver(&first, "foreground", [&](Ref*) {
        seen.push_back("first");
        if (seen.size() == 1) {
            center.addObserver(&late, "foreground", [&](Ref*) { seen.push_back("late"); });
            center.removeObserver(&second, "foreground");
        }
    });
    center.addObserver(&second, "foreground", [&](Ref*) { seen.push_back("second"); });
    center.addObserver(&second, "background", [&](Ref*) { seen.push_back("background"); });
    center.postNotification("foreground");
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    center.postNotification("foreground");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first", "late"}));
    for (const void* target :
         {static_cast<const void*>(&first), static_cast<const void*>(&second), static_cast<const void*>(&late)})
        center.removeAllObservers(target);
    center.postNotification("foreground");
    center.postNotification("background");
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ServicesTest, MessageBoxIsRecordedAndBothLogsCanBeCaptured) {
    std::vector<LogLine> lines;
    setLogSink([&](const LogLine& line) { lines.push_back(line); });
    HeadlessBackend::shared().clearRecords();

    messageBox("Entry 3 has no text", "JOXExtensions/JOXCommon/Textbox/TextCache");
    logPrint(LogPriority::Debug, "libJoxAndroidJniHelper", "value %d", 42);
    setLogSink({});

    ASSERT_EQ(HeadlessBackend::shared().messageBoxes().size(), 1u);
    EXPECT_EQ(HeadlessBackend::shared().messageBoxes()[0].title, "JOXExtensions/JOXCommon/Textbox/TextCache");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].tag, "");
    EXPECT_EQ(lines[1].tag, "libJoxAndroidJniHelper");
    EXPECT_EQ(lines[1].text, "value 42");
    EXPECT_EQ(lines[1].priority, LogPriority::Debug);
}

TEST_F(ServicesTest, LongLogLinesAreKeptWhole) {
    std::string text(5000, 'x');
    std::string captured;
    setLogSink([&](const LogLine& line) { captured = line.text; });
    consoleLog("%s", text.c_str());
    setLogSink({});
    EXPECT_EQ(captured, text);
}

}  // namespace
}  // namespace engine

namespace {

// A host's language tag or a desktop's locale picks the code by its first
// two letters, in either case; anything else reads English.
TEST(ApplicationLanguage, LocalesAndLanguageTagsMapToTheirCodes) {
    const struct {
        const char* locale;
        int code;
    } cases[] = {
        {"fr-FR", engine::kLanguageFrench},       {"FR_fr.UTF-8", engine::kLanguageFrench},
        {"zh-Hans-CN", engine::kLanguageChinese}, {"ru", engine::kLanguageRussian},
        {"de_AT.UTF-8", engine::kLanguageGerman}, {"es-419", engine::kLanguageSpanish},
        {"it", engine::kLanguageItalian},         {"pt-BR", engine::kLanguagePortuguese},
        {"nl-NL", engine::kLanguageEnglish},      {"f", engine::kLanguageEnglish},
        {"", engine::kLanguageEnglish},           {"C.UTF-8", engine::kLanguageEnglish},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::Application::languageOfLocale(c.locale), c.code) << '"' << c.locale << '"';
}

}  // namespace
