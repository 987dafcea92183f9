#include "engine/core/Application.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Director.h"

namespace engine {

namespace {
Application* gApplication = nullptr;

int languageFromLocale(const char* locale) {
    static const struct {
        const char* prefix;
        int code;
    } kLocales[] = {{"en", kLanguageEnglish},  {"zh", kLanguageChinese},    {"fr", kLanguageFrench},
                    {"it", kLanguageItalian},  {"de", kLanguageGerman},     {"es", kLanguageSpanish},
                    {"ru", kLanguageRussian},  {"ko", kLanguageKorean},     {"ja", kLanguageJapanese},
                    {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic}};
    if (!locale) return kLanguageEnglish;
    for (const auto& entry : kLocales)
        if (std::strncmp(locale, entry.prefix, 2) == 0) return entry.code;
    return kLanguageEnglish;
}
}  // namespace

Application::Application() { gApplication = this; }

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() { return gApplication; }

void Application::setAnimationInterval(double seconds) {
    Director::getInstance()->setAnimationInterval(seconds);
}

int Application::getCurrentLanguage() {
    if (mLanguageOverride >= 0) return mLanguageOverride;
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LANG");
    return languageFromLocale(locale);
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
