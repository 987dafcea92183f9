#include "engine/core/Application.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Director.h"

namespace engine {

namespace {
Application* gApplication = nullptr;
}  // namespace

Application::Application() { gApplication = this; }

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() { return gApplication; }

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

int Application::getCurrentLanguage() {
    if (mLanguageOverride >= 0) return mLanguageOverride;
    return languageOfLocale(deviceLocale());
}

std::string Application::deviceLocale() {
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LANG");
    return locale ? locale : "";
}

int Application::languageOfLocale(const std::string& locale) {
    static const struct {
        const char* prefix;
        int code;
    } kLocales[] = {{"en", kLanguageEnglish},    {"zh", kLanguageChinese}, {"fr", kLanguageFrench},
                    {"it", kLanguageItalian},    {"de", kLanguageGerman},  {"es", kLanguageSpanish},
                    {"ru", kLanguageRussian},    {"ko", kLanguageKorean},  {"ja", kLanguageJapanese},
                    {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic}};
    std::string letters = locale.substr(0, 2);
    for (char& letter : letters) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (const auto& entry : kLocales)
        if (letters == entry.prefix) return entry.code;
    return kLanguageEnglish;
}

TargetPlatform Application::getTargetPlatform() {
#ifdef __ANDROID__
    return TargetPlatform::Android;
#else
    return TargetPlatform::Linux;
#endif
}

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

}  // namespace engine
