#pragma once

// What the screen-file fuzz targets share: an engine with a 1280 x 720 view
// whose only search path is the scratch folder, a sprite sheet of button
// frames already in the cache, and a screen running on it.
#include <string>

#include "FuzzSupport.h"
#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/ScreenFactory.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "handset/NodeDictionary.h"

namespace fuzz {

class FuzzScreen : public BaseScene {};

// Frames a layout can name: buttons "btna" to "btnd" with every state, an
// icon and a background.
inline const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>btna_n</key><dict><key>frame</key><string>{{0,0},{32,16}}</string></dict>
<key>btna_h</key><dict><key>frame</key><string>{{0,0},{32,16}}</string></dict>
<key>btna_d</key><dict><key>frame</key><string>{{0,0},{32,16}}</string></dict>
<key>btna_i</key><dict><key>frame</key><string>{{0,0},{32,16}}</string></dict>
<key>btnb_n</key><dict><key>frame</key><string>{{0,16},{32,16}}</string></dict>
<key>btnb_h</key><dict><key>frame</key><string>{{0,16},{32,16}}</string></dict>
<key>btnb_d</key><dict><key>frame</key><string>{{0,16},{32,16}}</string></dict>
<key>icon</key><dict><key>frame</key><string>{{32,0},{8,8}}</string></dict>
<key>bg</key><dict><key>frame</key><string>{{0,0},{64,32}}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>ui.png</string></dict></dict></plist>
)";

inline void setUpScreenEngine() {
    static const bool done = [] {
        silenceLog();
        const std::string& folder = scratchFolder();
        const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                       'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
        writeFile(folder + "/Sprites/ui.png", png, sizeof png);
        writeFile(folder + "/Sprites/ui.plist", kSheet, std::char_traits<char>::length(kSheet));
        engine::FileUtils::shared().setSearchPaths({folder});
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->setFrameSize(1280, 720);
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ShowAll);
        return true;
    }();
    (void)done;
    // A layout may unload sheets; the button frames are always there.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Sprites/ui.plist");
}

// A fresh screen, running past the frame that shows it.
inline FuzzScreen* runFreshScreen() {
    engine::Scene* screen = MakeScreen<FuzzScreen>();
    engine::Director::getInstance()->runWithScene(screen);
    engine::Director::getInstance()->mainLoop();
    return static_cast<FuzzScreen*>(screen->getChildByTag(SceneLayerTag));
}

inline void runFrames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
}

// Ends the screen and everything it made.
inline void tearDownScreen() {
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::shared().drain();
}

}  // namespace fuzz
