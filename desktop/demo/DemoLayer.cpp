#include "desktop/demo/DemoLayer.h"

#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

namespace desktop {

using namespace engine;

namespace {

const char* const kFont = "Arial";
const char* const kBitmapFont = "demo/pixel.fnt";
const Color3B kText(235, 240, 250);
const Color3B kDimText(150, 165, 190);
const Color3B kAccent(255, 200, 90);
const char* const kColours = "vpobgy";

LabelTTF* label(const std::string& text, float size, const Color3B& colour, Vec2 at) {
    LabelTTF* made = LabelTTF::create(text, kFont, size);
    made->setColor(colour);
    made->setPosition(at);
    return made;
}

std::string tileFrame(int index) { return std::string("tile_") + kColours[index % 6] + ".png"; }

// A nine-slice panel with a caption above it.
void addPanel(Node* parent, const Rect& box, const std::string& caption) {
    if (Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("panel.png")) {
        panel->setPreferredSize(box.size);
        panel->setPosition(Vec2(box.getMidX(), box.getMidY()));
        parent->addChild(panel, -1);
    }
    LabelTTF* title = label(caption, 22, kDimText, Vec2(box.getMinX() + 14, box.getMaxY() + 18));
    title->setAnchorPoint(Vec2(0, 0.5f));
    parent->addChild(title);
}

}  // namespace

Scene* DemoLayer::scene() {
    Scene* scene = Scene::create();
    if (DemoLayer* layer = create()) scene->addChild(layer, 0, 1);
    return scene;
}

DemoLayer* DemoLayer::create() { return createAutoreleased<DemoLayer>(); }

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    if (!SpriteFrameCache::shared().addSpriteFramesWithFile("demo/demo_sheet.plist"))
        logPrint(LogPriority::Error, "demo", "the demo sheet is missing; pictures will be blank");
    AudioEngine::shared().preloadEffect("demo/click.wav");
    addTitle();
    addSpritePanel();
    addScrollView();
    addControls();
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

void DemoLayer::addTitle() {
    addChild(label("Tintpool engine demo", 46, kText, Vec2(640, 668)));
    addChild(label("sprites, nine-slice, animation, actions, labels, button, scroll view, keys", 20, kDimText,
                   Vec2(640, 622)));
}

void DemoLayer::addSpritePanel() {
    const Rect box(40, 60, 520, 470);
    addPanel(this, box, "Sprite sheet");

    // The six colours of the game, as sheet sprites.
    for (int i = 0; i < 6; ++i) {
        if (Sprite* tile = Sprite::createWithSpriteFrameName(tileFrame(i))) {
            tile->setPosition(Vec2(box.getMinX() + 70 + (i % 3) * 80, box.getMaxY() - 70 - (i / 3) * 80));
            addChild(tile);
        }
    }

    // A frame animation; one of its frames is stored turned in the sheet.
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "spin_%d.png", i);
        if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name)) frames.push_back(frame);
    }
    if (!frames.empty()) {
        Sprite* spinner = Sprite::createWithSpriteFrame(frames.front());
        spinner->setPosition(Vec2(box.getMaxX() - 100, box.getMaxY() - 110));
        spinner->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.08f))));
        addChild(spinner);
        addChild(label("animation", 18, kDimText, Vec2(box.getMaxX() - 100, box.getMaxY() - 180)));
    }

    // The same arrow as it is and mirrored by a negative scale.
    for (int side = 0; side < 2; ++side) {
        if (Sprite* arrow = Sprite::createWithSpriteFrameName("arrow.png")) {
            arrow->setPosition(Vec2(box.getMinX() + 110 + side * 130, box.getMinY() + 190));
            if (side) arrow->setScaleX(-1);
            addChild(arrow);
        }
    }
    addChild(label("as drawn", 18, kDimText, Vec2(box.getMinX() + 110, box.getMinY() + 150)));
    addChild(label("mirrored", 18, kDimText, Vec2(box.getMinX() + 240, box.getMinY() + 150)));

    // A star that travels and breathes: two actions on one sprite.
    if (Sprite* star = Sprite::createWithSpriteFrameName("star.png")) {
        star->setPosition(Vec2(box.getMinX() + 60, box.getMinY() + 65));
        auto* there = EaseBackOut::create(MoveBy::create(1.6f, Vec2(400, 0)));
        auto* back = EaseBackOut::create(MoveBy::create(1.6f, Vec2(-400, 0)));
        star->runAction(RepeatForever::create(Sequence::create(there, back)));
        star->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.8f, 1.5f), ScaleTo::create(0.8f, 0.8f))));
        addChild(star);
    }
}

void DemoLayer::addScrollView() {
    const Rect box(600, 60, 300, 470);
    addPanel(this, box, "Scroll view (drag)");

    // Twice as tall as the view, so most rows are clipped.
    const int rows = 14;
    const float rowHeight = 60;
    Node* column = Node::create();
    column->setContentSize(Size(box.size.width - 20, rows * rowHeight));
    for (int i = 0; i < rows; ++i) {
        float y = (rows - i - 0.5f) * rowHeight;
        if (Sprite* tile = Sprite::createWithSpriteFrameName(tileFrame(i))) {
            tile->setPosition(Vec2(40, y));
            tile->setScale(0.8f);
            column->addChild(tile);
        }
        char text[32];
        std::snprintf(text, sizeof text, "Row %d", i + 1);
        LabelTTF* row = label(text, 24, kText, Vec2(90, y));
        row->setAnchorPoint(Vec2(0, 0.5f));
        column->addChild(row);
    }
    ScrollView* view = ScrollView::create(Size(box.size.width - 20, box.size.height - 20), column);
    view->setDirection(ScrollDirection::Vertical);
    view->setPosition(Vec2(box.getMinX() + 10, box.getMinY() + 10));
    view->setContentOffset(view->minContainerOffset());
    addChild(view);
}

void DemoLayer::addControls() {
    const Rect box(940, 60, 300, 470);
    addPanel(this, box, "Input");

    Scale9Sprite* normal = Scale9Sprite::createWithSpriteFrameName("button.png");
    Scale9Sprite* lit = Scale9Sprite::createWithSpriteFrameName("button_h.png");
    if (normal) {
        LabelTTF* title = LabelTTF::create("Press me", kFont, 28);
        title->setColor(Color3B(60, 30, 10));
        ControlButton* button = ControlButton::create(title, normal);
        if (lit) button->setBackgroundSpriteForState(lit, ControlState::Highlighted);
        button->setPreferredSize(Size(220, 70));
        button->setPosition(Vec2(box.getMidX(), box.getMaxY() - 70));
        button->addTargetWithActionForControlEvents(
            this, [this](Ref*, ControlEvent) { onButtonPressed(); }, kControlEventTouchUpInside);
        addChild(button);
    }
    mPressLabel = label("not pressed yet", 22, kText, Vec2(box.getMidX(), box.getMaxY() - 135));
    addChild(mPressLabel);

    mKeyLabel = label("press a key", 22, kAccent, Vec2(box.getMidX(), box.getMaxY() - 200));
    addChild(mKeyLabel);
    mStatusLabel = label("window: ready", 20, kDimText, Vec2(box.getMidX(), box.getMaxY() - 245));
    addChild(mStatusLabel);

    addChild(label("bitmap font", 18, kDimText, Vec2(box.getMidX(), box.getMinY() + 110)));
    mFrameLabel = LabelBMFont::create("FRAME 0", kBitmapFont);
    if (mFrameLabel) {
        mFrameLabel->setColor(Color3B(140, 230, 255));
        mFrameLabel->setPosition(Vec2(box.getMidX(), box.getMinY() + 65));
        addChild(mFrameLabel);
    }
}

void DemoLayer::onButtonPressed() {
    ++mPresses;
    char text[48];
    std::snprintf(text, sizeof text, mPresses == 1 ? "pressed %d time" : "pressed %d times", mPresses);
    mPressLabel->setString(text);
    mPressLabel->setColor(kAccent);
    AudioEngine::shared().playEffect("demo/click.wav");
    logPrint(LogPriority::Info, "demo", "button pressed (%d)", mPresses);
}

void DemoLayer::update(float) {
    ++mFrames;
    if (!mFrameLabel || mFrames % 6 != 0) return;
    char text[32];
    std::snprintf(text, sizeof text, "FRAME %u", mFrames);
    mFrameLabel->setString(text);
}

void DemoLayer::keyClicked(int code, int state) {
    char text[64];
    std::snprintf(text, sizeof text, "key %d %s", code, state == kKeyStatePressed ? "pressed" : "released");
    mKeyLabel->setString(text);
}

void DemoLayer::keyBackClicked() { mKeyLabel->setString("back key"); }

void DemoLayer::keyMenuClicked() { mKeyLabel->setString("menu key"); }

void DemoLayer::showStatus(const std::string& text) { mStatusLabel->setString(text); }

}  // namespace desktop
