#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of what the director shows; sized to the window.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
