// Animation files: an animation, when the loader makes one, is the one the
// cache holds under the file's name, loading the file again gives the same
// one (the first load under a name wins), and it plays on a sprite for a
// while without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ScreenFuzzSupport.h"
#include "engine/io/PlistReader.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"

namespace {

constexpr const char* kFile = "Sprites/Animation/fuzz.anim";

std::string nameIn(const uint8_t* data, size_t size) {
    const engine::Value root = engine::PlistReader::parse(reinterpret_cast<const char*>(data), size);
    if (root.getType() != engine::Value::Type::Dictionary) return std::string();
    const engine::Value* name = root.asDictionary().find("AnimationName");
    return name ? name->asString() : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpScreenEngine();
    fuzz::writeFile(fuzz::scratchFolder() + "/" + kFile, data, size);
    engine::AnimationCache& cache = engine::AnimationCache::shared();

    engine::Animation* animation = BaseScene::loadCCAnimationXml(kFile);
    if (animation) {
        FUZZ_CHECK(cache.getAnimation(nameIn(data, size)) == animation);
        FUZZ_CHECK(BaseScene::loadCCAnimationXml(kFile) == animation);
        FUZZ_CHECK(cache.getAnimationCount() == 1);

        fuzz::FuzzScreen* screen = fuzz::runFreshScreen();
        engine::Sprite* sprite = engine::Sprite::create();
        screen->addChild(sprite);
        sprite->runAction(engine::Animate::create(animation));
        fuzz::runFrames(30);
        fuzz::tearDownScreen();
    } else {
        FUZZ_CHECK(cache.getAnimationCount() == 0);
    }
    cache.removeAllAnimations();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
