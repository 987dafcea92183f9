#include "engine/core/TouchDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Numbers every node of a tree in drawing order: the higher, the later drawn.
void rankInDrawingOrder(const Node* node, std::unordered_map<const Node*, size_t>& ranks) {
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankInDrawingOrder(children[i], ranks);
    ranks.emplace(node, ranks.size());
    for (; i < children.size(); ++i) rankInDrawingOrder(children[i], ranks);
}

}  // namespace

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher* instance = new TouchDispatcher();
    return *instance;
}

void TouchDispatcher::addListener(TouchListener listener) {
    const Node* owner = listener.owner;
    if (owner) removeListener(owner);
    auto entry = std::make_unique<Entry>();
    entry->listener = std::move(listener);
    entry->order = mNextOrder++;
    entry->removed = false;
    mEntries.push_back(std::move(entry));
    if (owner) mByOwner[owner] = std::prev(mEntries.end());
}

void TouchDispatcher::removeListener(const Node* owner) {
    auto found = mByOwner.find(owner);
    if (found == mByOwner.end()) return;
    const Entries::iterator entry = found->second;
    mByOwner.erase(found);
    (*entry)->removed = true;
    if (mDelivering > 0) {
        mSweepDue = true;
        return;
    }
    mEntries.erase(entry);
}

void TouchDispatcher::removeAllListeners() {
    for (auto& entry : mEntries) entry->removed = true;
    mByOwner.clear();
    mTouches.clear();
    mSweepDue = true;
    sweep();
}

bool TouchDispatcher::hasListener(const Node* owner) const {
    if (owner) return mByOwner.count(owner) != 0;
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [](const auto& e) { return !e->removed && e->listener.owner == nullptr; });
}

size_t TouchDispatcher::listenerCount() const {
    return std::count_if(mEntries.begin(), mEntries.end(), [](const auto& e) { return !e->removed; });
}

TouchDispatcher::ActiveTouch* TouchDispatcher::findTouch(int id) {
    for (ActiveTouch& active : mTouches)
        if (active.touch.id == id) return &active;
    return nullptr;
}

TouchDispatcher::Entry* TouchDispatcher::findEntry(unsigned order) const {
    for (const auto& entry : mEntries)
        if (entry->order == order) return entry->removed ? nullptr : entry.get();
    return nullptr;
}

std::vector<TouchDispatcher::Entry*> TouchDispatcher::offerOrder() const {
    std::unordered_map<const Node*, size_t> ranks;
    if (const Scene* scene = Director::getInstance()->getRunningScene()) rankInDrawingOrder(scene, ranks);

    struct Keyed {
        Entry* entry;
        bool ranked;
        size_t rank;
    };
    std::vector<Keyed> keyed;
    for (const auto& entry : mEntries) {
        if (entry->removed) continue;
        auto found = ranks.find(entry->listener.owner);
        keyed.push_back({entry.get(), found != ranks.end(), found != ranks.end() ? found->second : 0});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.entry->listener.priority != b.entry->listener.priority)
            return a.entry->listener.priority < b.entry->listener.priority;
        if (a.ranked != b.ranked) return a.ranked;
        if (a.ranked && a.rank != b.rank) return a.rank > b.rank;
        return a.entry->order > b.entry->order;
    });
    std::vector<Entry*> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) order.push_back(k.entry);
    return order;
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    // A repeated id means its end was lost: close the old touch first.
    if (findTouch(id)) touchCancelled(id, location);
    Touch touch;
    touch.id = id;
    touch.location = touch.previousLocation = touch.startLocation = location;
    std::vector<unsigned> claimers;

    ++mDelivering;
    for (Entry* entry : offerOrder()) {
        if (entry->removed || !entry->listener.began) continue;
        Touch copy = touch;
        if (!entry->listener.began(&copy) || entry->removed) continue;
        claimers.push_back(entry->order);
        if (entry->listener.swallowTouches) break;
    }
    --mDelivering;
    if (!claimers.empty()) mTouches.push_back(ActiveTouch{touch, std::move(claimers)});
    sweep();
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) { deliver(id, location, Phase::Moved); }
void TouchDispatcher::touchEnded(int id, const Vec2& location) { deliver(id, location, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, const Vec2& location) { deliver(id, location, Phase::Cancelled); }

void TouchDispatcher::deliver(int id, const Vec2& location, Phase phase) {
    ActiveTouch* active = findTouch(id);
    if (!active) return;
    active->touch.previousLocation = active->touch.location;
    active->touch.location = location;
    Touch touch = active->touch;
    std::vector<unsigned> claimers = active->claimers;
    if (phase != Phase::Moved)
        mTouches.erase(
            std::remove_if(mTouches.begin(), mTouches.end(), [id](const ActiveTouch& t) { return t.touch.id == id; }),
            mTouches.end());

    ++mDelivering;
    for (unsigned order : claimers) {
        Entry* entry = findEntry(order);
        if (!entry) continue;
        const std::function<void(Touch*)>& handler = phase == Phase::Moved   ? entry->listener.moved
                                                     : phase == Phase::Ended ? entry->listener.ended
                                                                             : entry->listener.cancelled;
        Touch copy = touch;
        if (handler) handler(&copy);
    }
    --mDelivering;
    sweep();
}

void TouchDispatcher::sweep() {
    if (mDelivering > 0 || !mSweepDue) return;
    mSweepDue = false;
    mEntries.remove_if([](const auto& e) { return e->removed; });
}

}  // namespace engine
