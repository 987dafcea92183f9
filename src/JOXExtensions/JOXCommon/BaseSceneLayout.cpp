#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/LayoutEntry.h"
#include "JOXExtensions/JOXCommon/LoaderLog.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/render/SpriteFrameCache.h"

// The layout loader's walk; each node type is built in its own file.

void BaseScene::loadPlist(const char* path, engine::Node* parent, bool replace) {
    if (!mButtonDict) mButtonDict = new NodeDictionary();
    std::string name = path ? path : "";
    std::string fullPath = engine::FileUtils::shared().fullPathForFilename(name);
    loaderLog("Path Layout : %s", fullPath.c_str());
    engine::Value root = engine::PlistReader::readFile(name);
    if (root.getType() != engine::Value::Type::Dictionary) {
        // Nothing of the file is used, so the screen keeps what it has.
        loaderLog("Failed to create dictionary");
        return;
    }
    if (!parent) {
        loaderLog("No parent node for layout %s; skipped", name.c_str());
        return;
    }
    const engine::ValueMap& layout = root.asDictionary();
    if (const engine::Value* sheets = layout.find("PlistFiles")) {
        for (const engine::ValueMap::Entry& sheet : sheets->asDictionary())
            engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet.second.asString());
    }
    loadPlistNodes(layout, parent, replace, 0, 0);
    if (auto* exitButton = dynamic_cast<engine::ControlButton*>(mButtonDict->find("btnexit"))) {
        exitButton->addTargetWithActionForControlEvents(
            this, [this](engine::Ref* sender, engine::ControlEvent event) { EnableHoverOnTouch(sender, event); },
            engine::kControlEventTouchDown);
    }
    OnXmlUILoaded();
}

void BaseScene::loadPlistNodes(const engine::ValueMap& entries, engine::Node* parent, bool replace, float offsetX,
                               float offsetY) {
    if (replace && mNodeList) removeNodesOfLastLoad();
    if (!mNodeList) mNodeList = new NodeList();
    if (!mButtonDict) mButtonDict = new NodeDictionary();
    if (!parent) return;
    const engine::ValueMap* nodes = layout::nodeEntries(entries);
    if (!nodes) return;
    layout::forEachNumbered(*nodes, "layout entry", [&](int number, const engine::ValueMap& raw) {
        layout::Entry entry = layout::readEntry(raw);
        layout::applyGroupOffset(entry, offsetX, offsetY);
        loadEntry(number, entry, raw, parent);
    });
}

// Last first: each node is then its parent's last child, taken off at once.
void BaseScene::removeNodesOfLastLoad() {
    for (auto node = mNodeList->rbegin(); node != mNodeList->rend(); ++node) (*node)->removeFromParentAndCleanup(true);
    delete mNodeList;
    mNodeList = nullptr;
}

void BaseScene::loadEntry(int number, const layout::Entry& entry, const engine::ValueMap& raw, engine::Node* parent) {
    switch (layout::nodeTypeOf(entry.type)) {
        case layout::NodeType::Button: loadButton(entry, parent); break;
        case layout::NodeType::Sprite: loadSprite(entry, parent); break;
        case layout::NodeType::Text: loadText(number, entry, parent); break;
        case layout::NodeType::Animation: loadAnimation(entry, parent); break;
        case layout::NodeType::ScrollView: loadScrollView(entry, parent); break;
        case layout::NodeType::Placeholder:
            GetUIReference(entry.name.c_str(), entry.x, entry.y, entry.width, entry.height);
            break;
        case layout::NodeType::Group: loadGroup(entry, raw, parent); break;
        case layout::NodeType::Unknown: break;
    }
}

void BaseScene::loadGroup(const layout::Entry& entry, const engine::ValueMap& raw, engine::Node* parent) {
    engine::Node* group = engine::Node::create();
    group->setPosition(parent->getPosition());
    parent->addChild(group);
    mButtonDict->set(entry.name, group);
    GetUIReference(group, entry.name.c_str());
    loadPlistNodes(raw, group, false, group->getPositionX(), group->getPositionY());
}
