#pragma once

#include <string>

#include "host/HostInbox.h"

namespace jox {

// The host inbox that hands the start-up values on to the run-time
// configuration as they arrive, keeping its own copies too.
class ConfigurationInbox : public host::HostInbox {
public:
    void readVersionNumber(const std::string& text) override;
    void readSDCardPath(const std::string& path) override;
    void readApplicationName(const std::string& name) override;
};

}  // namespace jox
