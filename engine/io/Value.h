#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;

// Dictionary that keeps its entries in file order, with lookup by key.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;

    const Value* find(const std::string& key) const;
    Value* find(const std::string& key);
    // Inserts, or replaces the value of an existing key in place.
    void set(const std::string& key, Value value);
    bool contains(const std::string& key) const { return find(key) != nullptr; }

    const std::vector<Entry>& entries() const { return mEntries; }
    size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return mEntries.begin(); }
    std::vector<Entry>::const_iterator end() const { return mEntries.end(); }

private:
    // Small maps are searched in order; from this size on, a key index
    // keeps large files (layouts of thousands of entries) from reading in
    // time that grows with the square of their entries.
    static constexpr size_t kIndexedFrom = 16;
    size_t positionOf(const std::string& key) const;  // size() when absent

    std::vector<Entry> mEntries;
    std::unordered_map<std::string, size_t> mIndex;
};

// A property-list value. Strings, integers and reals are all kept as their
// text, so "120", <integer>120</integer> and <real>120.0</real> read alike.
class Value {
public:
    enum class Type { None, Scalar, Boolean, Data, Date, Array, Dictionary };

    Value() = default;
    static Value scalar(std::string text);
    static Value boolean(bool on);
    static Value data(std::string bytes);
    static Value date(std::string text);
    static Value array(ValueVector items);
    static Value dictionary(ValueMap entries);

    Type getType() const { return mType; }
    bool isNull() const { return mType == Type::None; }

    // Text of a scalar, boolean ("true"/"false"), data (the decoded bytes)
    // or date; empty otherwise.
    const std::string& asString() const { return mText; }
    int asInt() const;      // leading decimal number of the text; 0 if none
    float asFloat() const;  // 0 if the text is not a number
    bool asBool() const;    // booleans; scalars that read as non-zero or "true"

    const ValueVector& asArray() const { return mArray; }
    const ValueMap& asDictionary() const { return mMap; }
    ValueVector& asArray() { return mArray; }
    ValueMap& asDictionary() { return mMap; }

private:
    static Value withText(Type type, std::string text);

    Type mType = Type::None;
    std::string mText;
    ValueVector mArray;
    ValueMap mMap;
};

}  // namespace engine
