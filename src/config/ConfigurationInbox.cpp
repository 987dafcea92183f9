#include "config/ConfigurationInbox.h"

#include "config/ConfigurationManager.h"

namespace jox {

void ConfigurationInbox::readVersionNumber(const std::string& text) {
    HostInbox::readVersionNumber(text);
    ConfigurationManager::sharedConfigurationManager()->setVersionNumber(text.c_str());
}

void ConfigurationInbox::readSDCardPath(const std::string& path) {
    HostInbox::readSDCardPath(path);
    ConfigurationManager::sharedConfigurationManager()->setSDCardPath(path.c_str());
}

void ConfigurationInbox::readApplicationName(const std::string& name) {
    HostInbox::readApplicationName(name);
    ConfigurationManager::sharedConfigurationManager()->setApplicationName(name.c_str());
}

}  // namespace jox
