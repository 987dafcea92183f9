#include "host/JoxJniHelper.h"

#include "host/HostCalls.h"

namespace JoxJniHelper {

JoxJniHelper* JoxJniHelper::startupEngine() {
    static JoxJniHelper* bridge = new JoxJniHelper();
    return bridge;
}

void JoxJniHelper::GetConfigurationData() { GetConfigurationDataJNI(); }

void JoxJniHelper::setIntData(const char* key, int value) { setIntJNI(key, value); }

int JoxJniHelper::getIntData(const char* key, int defaultValue) { return getIntJNI(key, defaultValue); }

void JoxJniHelper::setString(const char*, const std::string&) {}

void JoxJniHelper::getString(const char*, std::string&) {}

}  // namespace JoxJniHelper
