#pragma once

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
    // The device language (from the environment's locale unless set).
    virtual int getCurrentLanguage();
    void setCurrentLanguage(int code) { mLanguageOverride = code; }
    virtual TargetPlatform getTargetPlatform();

    // Launches the application; the platform's frame loop drives it after.
    int run();

private:
    int mLanguageOverride = -1;
};

}  // namespace engine
