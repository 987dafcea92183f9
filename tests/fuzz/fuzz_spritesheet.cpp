// Sprite sheets read from a file: the loader agrees with the property-list
// reader on whether a sheet has frames, every framed entry becomes a frame
// on the sheet's picture, and unloading the sheet takes back every name it
// added (aliases included).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::Value;
using engine::ValueMap;

// Just enough of a PNG for the headless backend to take its size.
void writePictureHeader(const std::string& path) {
    const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
    fuzz::writeFile(path, header, sizeof header);
}

struct Paths {
    std::string sheet;
};

const Paths& paths() {
    static const Paths made = [] {
        const std::string& folder = fuzz::scratchFolder();
        writePictureHeader(folder + "/sheet.png");
        writePictureHeader(folder + "/pic.png");
        return Paths{folder + "/sheet.plist"};
    }();
    return made;
}

bool hasRectangle(const ValueMap& entry) {
    return entry.contains("textureRect") || entry.contains("frame") || entry.contains("width");
}

// Checks one load of the sheet against `expected` (the same bytes through
// the reader), then unloads it.
void checkLoad(bool loaded, const Value& expected, const Texture2D* texture) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    const std::string& sheet = paths().sheet;
    const bool hasFrames = expected.getType() == Value::Type::Dictionary && expected.asDictionary().contains("frames");
    if (!hasFrames) FUZZ_CHECK(!loaded);
    if (!loaded) {
        FUZZ_CHECK(cache.getSpriteFrameCount() == 0);
        FUZZ_CHECK(!cache.isSpriteFramesWithFileLoaded(sheet));
        return;
    }
    FUZZ_CHECK(cache.isSpriteFramesWithFileLoaded(sheet));

    size_t names = 0;
    for (const ValueMap::Entry& item : expected.asDictionary().find("frames")->asDictionary()) {
        const ValueMap& entry = item.second.asDictionary();
        if (!hasRectangle(entry)) continue;
        names += 1;
        if (const Value* aliases = entry.find("aliases")) names += aliases->asArray().size();
        SpriteFrame* frame = cache.getSpriteFrameByName(item.first);
        FUZZ_CHECK(frame);
        FUZZ_CHECK(!texture || frame->getTexture() == texture);
        FUZZ_CHECK(frame->getTexture());
        (void)frame->textureRegion();
    }
    const size_t count = cache.getSpriteFrameCount();
    FUZZ_CHECK(count <= names);

    // Loaded once only.
    FUZZ_CHECK(cache.addSpriteFramesWithFile(sheet));
    FUZZ_CHECK(cache.getSpriteFrameCount() == count);

    cache.removeSpriteFramesFromFile(sheet);
    FUZZ_CHECK(cache.getSpriteFrameCount() == 0);
    FUZZ_CHECK(!cache.isSpriteFramesWithFileLoaded(sheet));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;
    const std::string& sheet = paths().sheet;
    SpriteFrameCache& cache = SpriteFrameCache::shared();

    fuzz::writeFile(sheet, data, size);
    const Value expected = engine::PlistReader::parse(reinterpret_cast<const char*>(data), size);

    {
        // A picture that is no file, as for sheets whose texture is made in code.
        auto texture = engine::RefPtr<Texture2D>::adopt(new Texture2D());
        texture->init(0, std::string());
        checkLoad(cache.addSpriteFramesWithFile(sheet, texture.get()), expected, texture.get());
    }
    // The picture the sheet names, or sheet.png beside it.
    checkLoad(cache.addSpriteFramesWithFile(sheet), expected, nullptr);

    cache.removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
