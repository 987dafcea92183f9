#pragma once

#include <vector>

#include "config/ResourceData.h"
#include "engine/core/Ref.h"

// Picks the resolution folder that best fits the screen, puts it on the
// search paths and sets the design resolution to its size. The choice is
// made once and kept.
class TargetResourceUtil {
public:
    static TargetResourceUtil* sharedTargetResUtil();
    // The next access makes a new one, with no choice made.
    static void purgeTargetResUtil();

    virtual ~TargetResourceUtil() = default;

    // The chosen folder, choosing on the first call; null when no folder
    // fits (search paths and design resolution are then left alone).
    ResourceData* getSelectedResourceData();
    void resolveBestResource();
    // One candidate per usable reported folder, in the host's order; empty
    // when there is none.
    std::vector<engine::RefPtr<ResourceData>> getListOfAvailableResources() const;

private:
    TargetResourceUtil() = default;

    engine::RefPtr<ResourceData> mSelected;
    bool mResolved = false;
};
