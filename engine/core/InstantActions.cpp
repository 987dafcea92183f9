#include "engine/core/InstantActions.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return createAutoreleased<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function) {
    mFunction = std::move(function);
    return true;
}

void CallFunc::execute() {
    if (mFunction) mFunction();
}

}  // namespace engine
