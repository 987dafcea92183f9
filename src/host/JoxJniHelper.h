#pragma once

#include <string>

namespace JoxJniHelper {

// The bridge to the host's start-up activity: its start-up data and its
// persistent integers. One per process, kept for its life.
class JoxJniHelper {
public:
    static JoxJniHelper* startupEngine();

    virtual ~JoxJniHelper() = default;

    // Asks the host for its start-up data; the host delivers it through the
    // native entries before this returns.
    virtual void GetConfigurationData();
    virtual void setIntData(const char* key, int value);
    // The stored value, or defaultValue when the host has none or is unreachable.
    virtual int getIntData(const char* key, int defaultValue);
    // No text is stored or fetched.
    virtual void setString(const char* key, const std::string& text);
    virtual void getString(const char* key, std::string& text);

protected:
    JoxJniHelper() = default;
};

}  // namespace JoxJniHelper
