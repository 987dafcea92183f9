#include "config/ConfigurationSettings.h"

#include "config/ConfigurationManager.h"

namespace jox {

namespace {
const ConfigurationManager& configuration() { return *ConfigurationManager::sharedConfigurationManager(); }
}  // namespace

bool ScreenFlowConfiguration::enableSplashScreen() const { return configuration().enableSplashScreen(); }

bool ScreenFlowConfiguration::enableGameLoadingScreen() const {
    return configuration().enableGameLoadingScreen();
}

float GameWorldConfiguration::ScaleFactorX() const { return configuration().mScaleFactorX; }

bool HandSetConfiguration::ifHandsetEnabled() const { return configuration().ifHandsetEnabled(); }

}  // namespace jox
