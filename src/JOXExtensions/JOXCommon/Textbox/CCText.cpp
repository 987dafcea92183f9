#include "JOXExtensions/JOXCommon/Textbox/CCText.h"

#include "JOXExtensions/JOXCommon/Textbox/Data.h"
#include "JOXExtensions/JOXCommon/Textbox/Text.h"
#include "JOXExtensions/JOXCommon/Textbox/TextCache.h"
#include "JOXExtensions/JOXCommon/Textbox/TextFormatting.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace jox {

namespace {

const char* const kTitle = "JOXExtensions/JOXCommon/Textbox/CCText";
const engine::Color3B kTextColour(59, 59, 59);

using H = engine::TextHAlignment;
using V = engine::TextVAlignment;

struct NamedAlignment {
    const char* name;
    H horizontal;
    V vertical;
};

const NamedAlignment kAlignments[] = {
    {"LeftTop", H::Left, V::Top},     {"LeftMiddle", H::Left, V::Center},     {"LeftBottom", H::Left, V::Bottom},
    {"CenterTop", H::Center, V::Top}, {"CenterMiddle", H::Center, V::Center}, {"CenterBottom", H::Center, V::Bottom},
    {"RightTop", H::Right, V::Top},   {"RightMiddle", H::Right, V::Center},   {"RightBottom", H::Right, V::Bottom},
};

}  // namespace

CCText* CCText::create() { return engine::createAutoreleased<CCText>(); }

CCText::Alignment CCText::AlignmentForName(const std::optional<std::string>& name) {
    if (name) {
        for (const NamedAlignment& entry : kAlignments)
            if (*name == entry.name) return {entry.horizontal, entry.vertical};
    }
    return {H::Center, V::Center};
}

bool CCText::beginText(const std::string& id, Entry& entry) {
    TextCache* cache = TextCache::sharedTextCache();
    cache->CacheTextFromFile();

    removeAllChildrenWithCleanup(true);
    m_pLabelTTF = nullptr;
    m_pSprite = nullptr;
    m_pLabelBMFont = nullptr;

    const Text* text = cache->searchTextForID(id);
    if (!text) {
        engine::logPrint(engine::LogPriority::Debug, kTitle, "no text for %s", id.c_str());
        return false;
    }
    if (!text->getFormatting()) {
        engine::logPrint(engine::LogPriority::Debug, kTitle, "no formatting for %s", id.c_str());
        return false;
    }
    entry.data = text->getData();
    entry.formatting = text->getFormatting();
    entry.alignment = AlignmentForName(text->getDimension());
    return true;
}

void CCText::SetTextWithString(const std::string& id) {
    Entry entry;
    if (!beginText(id, entry)) return;
    if (entry.data && entry.data->getType() == Data::kTypeFile)
        drawPicture(id, entry);
    else
        drawString(id, entry.data ? entry.data->getText() : std::string(), entry, nullptr);
}

void CCText::SetTextWithString(const char* id) { SetTextWithString(std::string(id ? id : "")); }

void CCText::SetTextWithStringAndBMPFontFile(const std::string& id, const std::string& fntFile) {
    Entry entry;
    if (!beginText(id, entry)) return;
    if (!entry.data || entry.data->getType() != Data::kTypeText) return;
    if (entry.formatting->getType() != TextFormatting::kTypeBMP) return;
    drawString(id, entry.data->getText(), entry, &fntFile);
}

void CCText::drawString(const std::string& id, const std::string& text, const Entry& entry,
                        const std::string* fntFile) {
    const TextFormatting& formatting = *entry.formatting;
    const engine::Size box = getContentSize();
    const engine::Vec2 centre = getPosition();

    if (formatting.getType() == TextFormatting::kTypeTTF) {
        engine::LabelTTF* label = engine::LabelTTF::create(text, formatting.getFont(), formatting.getSize(), box,
                                                           entry.alignment.horizontal, entry.alignment.vertical);
        if (!label) {
            engine::logPrint(engine::LogPriority::Debug, kTitle, "no TrueType label for %s", id.c_str());
            return;
        }
        label->setColor(kTextColour);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(0, 0);
        addChild(label);
        m_pLabelTTF = label;
        return;
    }

    if (formatting.getType() == TextFormatting::kTypeBMP) {
        const H horizontal = entry.alignment.horizontal;
        engine::LabelBMFont* label =
            engine::LabelBMFont::create(text, fntFile ? *fntFile : formatting.getFont(), box.width, horizontal);
        if (!label) {
            engine::logPrint(engine::LogPriority::Debug, kTitle, "no bitmap-font label for %s", id.c_str());
            return;
        }
        label->setScale(formatting.getSize());
        // Puts the label's right edge, left edge or centre on the box's.
        if (horizontal == H::Right) {
            label->setAnchorPoint(engine::Vec2(1, 0.5f));
            setPosition(centre.x + box.width / 2, centre.y);
        } else if (horizontal == H::Left) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            setPosition(centre.x - box.width / 2, centre.y);
        } else {
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        }
        label->setPosition(0, 0);
        addChild(label);
        m_pLabelBMFont = label;
        return;
    }

    engine::messageBox(id.c_str(), kTitle);
}

void CCText::drawPicture(const std::string& id, const Entry& entry) {
    if (entry.formatting->getType() != TextFormatting::kTypeBMP) {
        engine::messageBox(id.c_str(), kTitle);
        return;
    }
    const std::string& picture = entry.formatting->getFont();
    engine::Sprite* sprite = nullptr;
    size_t separator = picture.find(';');
    if (separator != std::string::npos) {
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(picture.substr(0, separator));
        sprite = engine::Sprite::createWithSpriteFrameName(picture.substr(separator + 1));
    } else {
        sprite = engine::Sprite::create(picture);
    }
    if (!sprite) {
        engine::logPrint(engine::LogPriority::Debug, kTitle, "no picture %s for %s", picture.c_str(), id.c_str());
        return;
    }
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(0, 0);
    addChild(sprite);
    m_pSprite = sprite;
}

void CCText::SetTextTTF(const std::string& text) {
    if (!m_pLabelTTF) {
        engine::logPrint(engine::LogPriority::Debug, kTitle, "m_pLabelTTF not available");
        return;
    }
    m_pLabelTTF->setString(text);
}

void CCText::AddTextTTF(const std::string& text) {
    if (!m_pLabelTTF) {
        engine::logPrint(engine::LogPriority::Debug, kTitle, "m_pLabelTTF not available");
        return;
    }
    m_pLabelTTF->setString(m_pLabelTTF->getString() + text);
}

void CCText::SetTextBMPFont(const std::string& text) {
    if (!m_pLabelBMFont) {
        engine::logPrint(engine::LogPriority::Debug, kTitle, "m_pLabelBMFont not available");
        return;
    }
    // Setting the string lays the glyphs out again.
    m_pLabelBMFont->setString(text);
    setContentSize(m_pLabelBMFont->getContentSize());
}

void CCText::AddTextBMPFont(const std::string& text) {
    if (!m_pLabelBMFont) return;
    m_pLabelBMFont->setString(m_pLabelBMFont->getString() + text);
}

}  // namespace jox
