#include "engine/io/Value.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace engine {

namespace {

// The leading decimal number of the text, leading blanks skipped. strtod
// alone would also take "inf", "nan" and hexadecimal, which a plist never
// means as a number.
bool leadingNumber(const std::string& text, double& number) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    size_t start = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at, ++digits;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent]))) {
            at = exponent;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        }
    }
    number = std::strtod(text.substr(start, at - start).c_str(), nullptr);
    return true;
}

}  // namespace

size_t ValueMap::positionOf(const std::string& key) const {
    if (!mIndex.empty()) {
        auto found = mIndex.find(key);
        return found == mIndex.end() ? mEntries.size() : found->second;
    }
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].first == key) return i;
    return mEntries.size();
}

const Value* ValueMap::find(const std::string& key) const {
    const size_t at = positionOf(key);
    return at < mEntries.size() ? &mEntries[at].second : nullptr;
}

Value* ValueMap::find(const std::string& key) {
    const size_t at = positionOf(key);
    return at < mEntries.size() ? &mEntries[at].second : nullptr;
}

void ValueMap::set(const std::string& key, Value value) {
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    mEntries.emplace_back(key, std::move(value));
    if (mEntries.size() == kIndexedFrom) {
        for (size_t i = 0; i < mEntries.size(); ++i) mIndex.emplace(mEntries[i].first, i);
    } else if (mEntries.size() > kIndexedFrom) {
        mIndex.emplace(key, mEntries.size() - 1);
    }
}

Value Value::withText(Type type, std::string text) {
    Value value;
    value.mType = type;
    value.mText = std::move(text);
    return value;
}

Value Value::scalar(std::string text) { return withText(Type::Scalar, std::move(text)); }

Value Value::boolean(bool on) { return withText(Type::Boolean, on ? "true" : "false"); }

Value Value::data(std::string bytes) { return withText(Type::Data, std::move(bytes)); }

Value Value::date(std::string text) { return withText(Type::Date, std::move(text)); }

Value Value::array(ValueVector items) {
    Value value;
    value.mType = Type::Array;
    value.mArray = std::move(items);
    return value;
}

Value Value::dictionary(ValueMap entries) {
    Value value;
    value.mType = Type::Dictionary;
    value.mMap = std::move(entries);
    return value;
}

int Value::asInt() const {
    if (mType == Type::Boolean) return mText == "true" ? 1 : 0;
    if (mType != Type::Scalar) return 0;
    // strtol stops at the first non-digit, so "120.0" reads as 120.
    long number = std::strtol(mText.c_str(), nullptr, 10);
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

float Value::asFloat() const {
    if (mType == Type::Boolean) return mText == "true" ? 1.0f : 0.0f;
    if (mType != Type::Scalar) return 0.0f;
    double number = 0.0;
    return leadingNumber(mText, number) ? static_cast<float>(number) : 0.0f;
}

bool Value::asBool() const {
    if (mType == Type::Boolean) return mText == "true";
    if (mType != Type::Scalar) return false;
    if (mText == "true") return true;
    double number = 0.0;
    return leadingNumber(mText, number) && number != 0.0;
}

}  // namespace engine
