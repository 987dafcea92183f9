#include "desktop/game/GameContent.h"

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"

namespace desktop {

namespace {

const char* const kSheets[] = {
    "Sprites/99tobg00",   "Sprites/99tpvy00",   "Sprites/99thudna06", "Sprites/99tbonus00",
    "Sprites/99teff",     "Sprites/99qlevel1",  "Sprites/99qlevel2",  "Sprites/99qlevel3",
    "Sprites/99qlevel4",  "Sprites/99qlevel5",  "Sprites/99qlevel6",
};

const char* const kAnimations[] = {
    "99tdshuf", "99tdshuf01", "99tdshuf02", "99tdshuf03", "99tvshuf", "99toshuf", "99tpshuf", "99tgshuf",
    "99tbshuf", "99tyshuf",   "99tveff",    "99toeff",    "99tpeff",  "99tgeff",  "99tbeff",  "99tyeff",
    "99tbonus00",
};

// Played once whatever their files say.
const char* const kSingleLoopAnimations[] = {"99tscrx2", "99tscrx5", "99tlcblst"};

std::string AnimationFile(const char* name) { return std::string("Sprites/Animation/") + name + ".anim"; }

}  // namespace

void PreloadGameContent() {
    for (const char* sheet : kSheets)
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(std::string(sheet) + ".plist");
    for (const char* name : kAnimations) BaseScene::loadCCAnimationXml(AnimationFile(name).c_str());
    for (const char* name : kSingleLoopAnimations)
        if (engine::Animation* animation = BaseScene::loadCCAnimationXml(AnimationFile(name).c_str()))
            animation->setLoops(1);
}

}  // namespace desktop
