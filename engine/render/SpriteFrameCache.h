#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class ValueMap;

// Named sprite frames, mostly from property-list sprite sheets: a "frames"
// dictionary of per-frame entries (formats 0 to 3) and a "metadata"
// dictionary naming the picture ("realTextureFileName" or
// "textureFileName", relative to the sheet's folder). Without a picture
// name the sheet's own name with ".png" is used.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Adds every frame of the sheet. A sheet already loaded is not read
    // again. A frame name already cached is taken over by the new frame.
    // False (and a log line) when the sheet or its picture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name; callers log what they were after.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return mFrames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    // The frames a sheet added; the sheet may then be loaded again.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    // Reads a sheet not loaded yet; without a texture it takes the picture
    // the sheet names.
    bool addSheet(const std::string& plist, const std::string& path, Texture2D* texture);
    bool addFramesFromDictionary(const std::string& plist, const ValueMap& root, Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> mFrames;
    // Full path of a loaded sheet -> the frame names it added.
    std::map<std::string, std::vector<std::string>> mLoadedSheets;
};

}  // namespace engine
