#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

// Slots of a focus record's tab numbers.
enum TabType {
    kTabId = 0,
    kTabUp = 1,
    kTabLeft = 2,
    kTabDown = 3,
    kTabRight = 4,
};

constexpr int kTabTypeCount = 5;

// Focus record that every layout button carries as its user object: its own
// tab number, its neighbours' numbers (0 = none), whether it holds the hover
// and where the layout first put it.
class TabIndex : public engine::Ref {
public:
    // A null name gives a record without a name.
    explicit TabIndex(const char* name);
    static TabIndex* create(const char* name);

    int GetId() const { return mTabs[kTabId]; }
    void SetId(int id) { mTabs[kTabId] = id; }
    // Null when the record has no name.
    const char* GetName() const { return mHasName ? mName.c_str() : nullptr; }

    void SetTabIndex(int own);
    void SetTabIndex(int own, int up, int down);
    void SetTabIndex(int number, TabType type);
    void SetTabIndex(int own, int up, int down, int left, int right);
    int GetIndex(TabType type) const;

    bool IsHovered() const { return mHovered; }
    void SetHovered(bool hovered) { mHovered = hovered; }

    void SetOrignalColor(const engine::Color3B& color) { mOriginalColor = color; }

    void SetInitialButtonPosition(const engine::Point& position) { mInitialPosition = position; }
    const engine::Point& GetInitialButtonPosition() const { return mInitialPosition; }

private:
    int mTabs[kTabTypeCount] = {0, 0, 0, 0, 0};
    bool mHovered = false;
    bool mHasName = false;
    std::string mName;
    engine::Color3B mOriginalColor;
    engine::Point mInitialPosition;
};
