#pragma once

#include <functional>
#include <string>

#include "handset/NodeDictionary.h"

namespace engine {
class ControlButton;
class Node;
}  // namespace engine
namespace jox {
class CCText;
}

class CPlayerData;
class CWidgetFinder;
struct CPlayerEntryData;

class CViewUtil {
public:
    // Decimal digits of the absolute value; 0 has none.
    static int GetNumOfDigits(int value);
    // A "%02d" slot name: "room%02d" and 3 make "room03".
    static std::string SlotName(const char* format, int slot);
    // Into whichever label the text node shows; into a boxed TrueType label
    // fitted to one line of its box.
    static void SetText(jox::CCText* node, const std::string& text);
    // `text` whole when `widthOf` it is within `width`, else its longest
    // start, cut on a UTF-8 character, that fits with an ellipsis after it.
    static std::string FitWithEllipsis(const std::string& text, float width,
                                       const std::function<float(const std::string&)>& widthOf);
    // "%d/%d".
    static std::string Fraction(int part, int whole);
    // Null-safe.
    static void SetVisible(engine::Node* node, bool visible);
    static void SetEnabled(engine::ControlButton* button, bool enabled);
    // A slot's frames: the filled one, or the empty one, or neither.
    // A slot's root, player-name and seat nodes. The name may be the root
    // itself or a text node inside it. False, without a log line, when the
    // root is not there: the slots before it are all there are.
    static bool FindPlayerEntry(CWidgetFinder& finder, const std::string& root, const std::string& name,
                                const std::string& seat, CPlayerEntryData& entry);
    // The player's name and seat in the slot, or the slot hidden without one.
    static void ShowPlayer(CPlayerEntryData& entry, const CPlayerData* player);
    static void ShowSlotFrames(const NodeDictionary* dictionary, const char* filledFormat, const char* emptyFormat,
                               int slot, bool filled, bool empty);
};

// Looks a view's nodes up by name and logs each one missing with the
// view's line; a view whose required nodes are not all there stays inert.
class CWidgetFinder {
public:
    CWidgetFinder(const NodeDictionary* dictionary, const char* missingFormat)
        : mDictionary(dictionary), mMissingFormat(missingFormat) {}

    template <typename T>
    T* Require(const std::string& name) {
        T* node = Optional<T>(name);
        if (!node) mComplete = false;
        return node;
    }
    // Logged when missing too; the view works without it.
    template <typename T>
    T* Optional(const std::string& name) {
        T* node = mDictionary ? dynamic_cast<T*>(mDictionary->find(name)) : nullptr;
        if (!node) Report(name);
        return node;
    }
    // The node, or null without a log line: the end of a run of slots.
    template <typename T>
    T* Probe(const std::string& name) const {
        return mDictionary ? dynamic_cast<T*>(mDictionary->find(name)) : nullptr;
    }
    bool IsComplete() const { return mComplete; }

private:
    void Report(const std::string& name) const;

    const NodeDictionary* mDictionary;
    const char* mMissingFormat;
    bool mComplete = true;
};
