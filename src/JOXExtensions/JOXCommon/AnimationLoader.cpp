#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/LayoutEntry.h"
#include "JOXExtensions/JOXCommon/LoaderLog.h"
#include "engine/io/PlistReader.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

// Every animation counts its frame delays in tenths of a second.
constexpr float kDelayPerUnit = 0.1f;

std::string textOf(const engine::ValueMap& map, const char* key) {
    const engine::Value* value = map.find(key);
    return value ? value->asString() : std::string();
}

}  // namespace

engine::Animation* BaseScene::loadCCAnimationXml(const char* path) {
    std::string file = path ? path : "";
    engine::ValueMap root = engine::PlistReader::readDictionary(file);
    const engine::Value* sheets = root.find("PlistFiles");
    if (!sheets) {
        loaderLog("Animation Load Failed - %s", file.c_str());
        return nullptr;
    }
    for (const engine::ValueMap::Entry& sheet : sheets->asDictionary())
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet.second.asString());

    // The first file loaded under a name wins.
    std::string name = textOf(root, "AnimationName");
    engine::AnimationCache& animations = engine::AnimationCache::shared();
    if (engine::Animation* loaded = animations.getAnimation(name)) return loaded;

    const engine::Value* frames = root.find("frames");
    if (!frames || frames->getType() != engine::Value::Type::Dictionary) {
        loaderLog("Animation Load Failed - %s", file.c_str());
        return nullptr;
    }
    const engine::Value* loopsValue = root.find("loops");
    int loops = loopsValue ? loopsValue->asInt() : 0;
    bool restore = layout::flagOf(textOf(root, "restoreOriginalFrame"));

    std::vector<engine::AnimationFrame> played;
    layout::forEachNumbered(frames->asDictionary(), "animation frame", [&](int, const engine::ValueMap& entry) {
        std::string frameName = textOf(entry, "spriteframe");
        engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName);
        if (!frame) {
            loaderLog("Animation Frame Not Found = %s", frameName.c_str());
            return;
        }
        const engine::Value* units = entry.find("delayUnits");
        engine::AnimationFrame step;
        step.spriteFrame = frame;
        step.delayUnits = units ? units->asFloat() : 0.0f;
        played.push_back(step);
    });

    engine::Animation* animation =
        engine::Animation::create(played, kDelayPerUnit, static_cast<unsigned>(loops > 0 ? loops : 0));
    animation->setRestoreOriginalFrame(restore);
    animations.addAnimation(animation, name);
    return animations.getAnimation(name);
}
