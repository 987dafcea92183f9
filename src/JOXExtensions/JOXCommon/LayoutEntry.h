#pragma once

#include <functional>
#include <string>

#include "engine/io/Value.h"

namespace layout {

// Node types of a layout entry, in the order their keywords are tested.
enum class NodeType { Button, Sprite, Text, Animation, ScrollView, Placeholder, Group, Unknown };

NodeType nodeTypeOf(const std::string& keyword);

// One node entry with every key read; missing texts are empty, missing
// numbers 0.
struct Entry {
    std::string name;
    std::string type;
    std::string btnSpriteName;
    std::string selector;
    std::string textName;  // "CCTextName"
    float x = 0;
    float y = 0;
    int scale9 = 0;
    float width = 0;
    float height = 0;

    // The text node's key: its reference name when given, else its name.
    const std::string& referenceName() const { return textName.empty() ? name : textName; }
};

Entry readEntry(const engine::ValueMap& entry);

// A group's position is taken off its children's coordinates, each axis
// only when that offset is positive.
void applyGroupOffset(Entry& entry, float offsetX, float offsetY);

// The node entries of a level: "CCNodes", or "Children" when that is
// absent. Null when neither is a dictionary.
const engine::ValueMap* nodeEntries(const engine::ValueMap& level);

// Frame names of a button whose normal frame is `name`: the rest swap the
// two-character normal suffix for "_h", "_d" and "_i". False when the name
// is too short to carry a suffix.
struct ButtonFrames {
    std::string normal;
    std::string highlighted;
    std::string selected;
    std::string disabled;
};
bool buttonFrames(const std::string& name, ButtonFrames& frames);

// Calls `visit` for entries "1" to "N" of a numbered dictionary (N its
// size), in order. A number without an entry, or whose entry is not a
// dictionary, is logged (as `what`, such as "layout entry") and passed over.
void forEachNumbered(const engine::ValueMap& numbered, const char* what,
                     const std::function<void(int number, const engine::ValueMap& entry)>& visit);

// A yes/no setting written as text: false when empty, "0" or "false".
bool flagOf(const std::string& text);

}  // namespace layout
