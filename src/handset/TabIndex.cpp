#include "handset/TabIndex.h"

TabIndex::TabIndex(const char* name) : mHasName(name != nullptr), mName(name ? name : "") {}

TabIndex* TabIndex::create(const char* name) {
    TabIndex* record = new TabIndex(name);
    record->autorelease();
    return record;
}

void TabIndex::SetTabIndex(int own) { mTabs[kTabId] = own; }

void TabIndex::SetTabIndex(int own, int up, int down) {
    mTabs[kTabId] = own;
    mTabs[kTabUp] = up;
    mTabs[kTabDown] = down;
}

void TabIndex::SetTabIndex(int number, TabType type) {
    if (type < 0 || type >= kTabTypeCount) return;
    mTabs[type] = number;
}

void TabIndex::SetTabIndex(int own, int up, int down, int left, int right) {
    mTabs[kTabId] = own;
    mTabs[kTabUp] = up;
    mTabs[kTabDown] = down;
    mTabs[kTabLeft] = left;
    mTabs[kTabRight] = right;
}

int TabIndex::GetIndex(TabType type) const {
    if (type < 0 || type >= kTabTypeCount) return 0;
    return mTabs[type];
}
