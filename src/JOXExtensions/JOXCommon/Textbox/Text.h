#pragma once

#include <memory>
#include <optional>
#include <string>

namespace jox {

class Data;
class TextFormatting;

// One entry of the text catalogue: a data entry, a formatting entry and an
// alignment name. The referenced records belong to their caches.
class Text {
public:
    static std::unique_ptr<Text> create(const std::string& id);
    virtual ~Text();

    const std::string& getID() const { return mID; }
    // None when the content is set from elsewhere.
    const Data* getData() const { return mData; }
    void setData(const Data* data) { mData = data; }
    const TextFormatting* getFormatting() const { return mFormatting; }
    void setFormatting(const TextFormatting* formatting) { mFormatting = formatting; }
    const std::optional<std::string>& getDimension() const { return mDimension; }
    void setDimension(const std::optional<std::string>& dimension) { mDimension = dimension; }

protected:
    explicit Text(const std::string& id);

private:
    std::string mID;
    const Data* mData = nullptr;
    const TextFormatting* mFormatting = nullptr;
    std::optional<std::string> mDimension;
};

}  // namespace jox
