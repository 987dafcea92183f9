#pragma once

#include <functional>

#include "engine/core/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void execute() override;

private:
    std::function<void()> mFunction;
};

}  // namespace engine
