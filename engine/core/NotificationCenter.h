#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications to observers, in the order they were added.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    // One observation per target and name; a second replaces the first.
    void addObserver(const void* target, const std::string& name, Handler handler);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        bool removed;
    };
    std::vector<Observer> mObservers;
    int mPosting = 0;
};

}  // namespace engine
