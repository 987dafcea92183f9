#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "SpriteFrameCache";

// The numbers of "{{x,y},{w,h}}" or "{x,y}", in order; missing ones are 0.
void readNumbers(const std::string& text, float* out, int count) {
    const char* at = text.c_str();
    for (int i = 0; i < count; ++i) out[i] = 0;
    for (int i = 0; i < count && *at;) {
        char c = *at;
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            char* end = nullptr;
            out[i++] = std::strtof(at, &end);
            if (end == at) break;
            at = end;
        } else {
            ++at;
        }
    }
}

Rect readRect(const ValueMap& entry, const char* key) {
    float n[4];
    const Value* value = entry.find(key);
    readNumbers(value ? value->asString() : std::string(), n, 4);
    return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 readPoint(const ValueMap& entry, const char* key) {
    float n[2];
    const Value* value = entry.find(key);
    readNumbers(value ? value->asString() : std::string(), n, 2);
    return Vec2(n[0], n[1]);
}

Size readSize(const ValueMap& entry, const char* key) {
    Vec2 p = readPoint(entry, key);
    return Size(p.x, p.y);
}

float readFloat(const ValueMap& entry, const char* key) {
    const Value* value = entry.find(key);
    return value ? value->asFloat() : 0;
}

bool readBool(const ValueMap& entry, const char* key) {
    const Value* value = entry.find(key);
    return value && value->asBool();
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withExtension(const std::string& path, const char* extension) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    std::string base =
        (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? path : path.substr(0, dot);
    return base + extension;
}

std::string resolvedSheet(const std::string& plist) { return FileUtils::shared().fullPathForFilename(plist); }

// The picture a sheet names, next to the sheet first, then as named.
Texture2D* sheetTexture(const std::string& sheetPath, const ValueMap& root) {
    std::string name;
    if (const Value* metadata = root.find("metadata")) {
        const ValueMap& meta = metadata->asDictionary();
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            const Value* value = meta.find(key);
            if (value && !value->asString().empty()) {
                name = value->asString();
                break;
            }
        }
    }
    if (name.empty()) return TextureCache::shared().addImage(withExtension(sheetPath, ".png"));
    FileUtils& files = FileUtils::shared();
    std::string beside = folderOf(sheetPath) + name;
    if (name.front() != '/' && files.isFileExist(beside)) return TextureCache::shared().addImage(beside);
    return TextureCache::shared().addImage(name);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string path = resolvedSheet(plist);
    if (path.empty()) {
        logPrint(LogPriority::Error, kTag, "sprite sheet not found: %s", plist.c_str());
        return false;
    }
    return addSheet(plist, path, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::shared().addImage(textureFile);
    if (!texture) {
        logPrint(LogPriority::Error, kTag, "no picture %s for sprite sheet %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    std::string path = resolvedSheet(plist);
    if (path.empty() || !texture) {
        logPrint(LogPriority::Error, kTag, "cannot load sprite sheet %s", plist.c_str());
        return false;
    }
    return addSheet(plist, path, texture);
}

bool SpriteFrameCache::addSheet(const std::string& plist, const std::string& path, Texture2D* texture) {
    if (mLoadedSheets.count(path)) return true;
    ValueMap root = PlistReader::readDictionary(path);
    if (!root.contains("frames")) {
        logPrint(LogPriority::Error, kTag, "no frames in sprite sheet %s", plist.c_str());
        return false;
    }
    if (!texture) texture = sheetTexture(path, root);
    if (!texture) {
        logPrint(LogPriority::Error, kTag, "no picture for sprite sheet %s", plist.c_str());
        return false;
    }
    return addFramesFromDictionary(path, root, texture);
}

bool SpriteFrameCache::addFramesFromDictionary(const std::string& sheetPath, const ValueMap& root, Texture2D* texture) {
    std::vector<std::string>& names = mLoadedSheets[sheetPath];
    for (const ValueMap::Entry& item : root.find("frames")->asDictionary()) {
        const ValueMap& entry = item.second.asDictionary();
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (entry.contains("textureRect")) {
            rect = readRect(entry, "textureRect");
            rotated = readBool(entry, "textureRotated");
            offset = readPoint(entry, "spriteOffset");
            original = readSize(entry, "spriteSourceSize");
        } else if (entry.contains("frame")) {
            rect = readRect(entry, "frame");
            rotated = readBool(entry, "rotated");
            offset = readPoint(entry, "offset");
            original = readSize(entry, "sourceSize");
        } else if (entry.contains("width")) {
            rect = Rect(readFloat(entry, "x"), readFloat(entry, "y"), readFloat(entry, "width"),
                        readFloat(entry, "height"));
            offset = Vec2(readFloat(entry, "offsetX"), readFloat(entry, "offsetY"));
            original =
                Size(std::fabs(readFloat(entry, "originalWidth")), std::fabs(readFloat(entry, "originalHeight")));
        } else {
            logPrint(LogPriority::Warn, kTag, "frame %s in %s has no rectangle; skipped", item.first.c_str(),
                     sheetPath.c_str());
            continue;
        }
        RefPtr<SpriteFrame> frame = RefPtr<SpriteFrame>::adopt(new SpriteFrame());
        frame->init(texture, rect, rotated, offset, original);
        mFrames[item.first] = frame;
        names.push_back(item.first);
        if (const Value* aliases = entry.find("aliases")) {
            for (const Value& alias : aliases->asArray()) {
                if (alias.asString().empty()) continue;
                mFrames[alias.asString()] = frame;
                names.push_back(alias.asString());
            }
        }
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string path = resolvedSheet(plist);
    return !path.empty() && mLoadedSheets.count(path) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) mFrames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = mFrames.find(name);
    return found == mFrames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { mFrames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = mLoadedSheets.find(resolvedSheet(plist));
    if (sheet == mLoadedSheets.end()) return;
    for (const std::string& name : sheet->second) mFrames.erase(name);
    mLoadedSheets.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames() { eraseUnshared(mFrames); }

void SpriteFrameCache::removeSpriteFrames() {
    mFrames.clear();
    mLoadedSheets.clear();
}

}  // namespace engine
