#pragma once

#include <string>

namespace engine {

enum class TargetPlatform { Linux, Android, MacOS, Windows };

// Engine language codes; 0 to 6 are the ones with a folder of their own.
enum LanguageCode {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    kLanguageRussian = 6,
    kLanguageKorean = 7,
    kLanguageJapanese = 8,
    kLanguagePortuguese = 9,
    kLanguageArabic = 10,
};

// The program's one application object; the platform calls its lifecycle
// operations.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(double seconds);
    // The device language: the code set, else the device's locale's.
    virtual int getCurrentLanguage();
    void setCurrentLanguage(int code) { mLanguageOverride = code; }
    // The code of a locale or language tag ("fr_FR.UTF-8", "fr-FR", "fr"),
    // by its first two letters; English for one without a code.
    static int languageOfLocale(const std::string& locale);
    virtual TargetPlatform getTargetPlatform();

    // Launches the application; the platform's frame loop drives it after.
    int run();

protected:
    // The device's locale; the environment's (LC_ALL, then LANG) here.
    virtual std::string deviceLocale();

private:
    int mLanguageOverride = -1;
};

}  // namespace engine
