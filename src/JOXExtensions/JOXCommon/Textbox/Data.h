#pragma once

#include <memory>
#include <string>

namespace jox {

// One entry of the data catalogue: what a text shows.
class Data {
public:
    enum Type { kTypeNone = 0, kTypeText = 1, kTypeFile = 3 };

    static std::unique_ptr<Data> create(const std::string& id);
    virtual ~Data();

    const std::string& getID() const { return mID; }
    int getType() const { return mType; }
    void setType(int type) { mType = type; }
    // The text itself for kTypeText, a picture reference for kTypeFile.
    const std::string& getText() const { return mText; }
    void setText(const std::string& text) { mText = text; }

protected:
    explicit Data(const std::string& id);

private:
    std::string mID;
    int mType = kTypeNone;
    std::string mText;
};

}  // namespace jox
