#include "config/TargetResourceUtil.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "config/JOXTargetResolve.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"

namespace {

const char* const kTag = "TargetResourceUtil";
// Deviations from the screen at or above this are no fit at all.
constexpr float kNoFit = 10.0f;

TargetResourceUtil*& instance() {
    static TargetResourceUtil* util = nullptr;
    return util;
}

// The host's names become search paths: one folder of the asset root, no
// climbing out of it.
bool isPlainFolder(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

float number(const engine::ValueMap& entries, const char* key) {
    const engine::Value* value = entries.find(key);
    return value ? value->asFloat() : 0.0f;
}

}  // namespace

TargetResourceUtil* TargetResourceUtil::sharedTargetResUtil() {
    if (!instance()) instance() = new TargetResourceUtil();
    return instance();
}

void TargetResourceUtil::purgeTargetResUtil() {
    delete instance();
    instance() = nullptr;
}

ResourceData* TargetResourceUtil::getSelectedResourceData() {
    if (!mResolved) resolveBestResource();
    return mSelected.get();
}

std::vector<engine::RefPtr<ResourceData>> TargetResourceUtil::getListOfAvailableResources() const {
    engine::logPrint(engine::LogPriority::Debug, kTag, "Inside GetListAvailable");
    JOXTargetResolve* resolve = JOXTargetResolve::sharedTargetResolve();
    std::vector<engine::RefPtr<ResourceData>> candidates;
    for (const std::string& folder : resolve->getDirListFromBundle()) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "%s", folder.c_str());
        if (!isPlainFolder(folder)) {
            engine::logPrint(engine::LogPriority::Warn, kTag, "folder name %s is not a plain folder; skipped",
                             folder.c_str());
            continue;
        }
        char path[512];
        std::snprintf(path, sizeof path, "%s%s/res.cfg", resolve->getBundlePath().c_str(), folder.c_str());
        engine::logPrint(engine::LogPriority::Debug, kTag, "Path : %s", path);
        const engine::ValueMap entries = engine::PlistReader::readDictionary(path);
        const float resWidth = number(entries, "ResWidth");
        const float resHeight = number(entries, "ResHeight");
        const float gameWidth = number(entries, "GameWidth");
        const float gameHeight = number(entries, "GameHeight");
        engine::logPrint(engine::LogPriority::Debug, kTag, "%f, %f, %f, %f", resWidth, resHeight, gameWidth,
                         gameHeight);
        if (resWidth <= 0 || resHeight <= 0) {
            // Zero sizes would read as an exact aspect match and win.
            engine::logPrint(engine::LogPriority::Warn, kTag, "%s has no usable size; skipped", path);
            continue;
        }
        candidates.push_back(
            engine::RefPtr<ResourceData>::adopt(new ResourceData(resWidth, resHeight, gameWidth, gameHeight, folder)));
    }
    engine::logPrint(engine::LogPriority::Debug, kTag, "Finished getList");
    return candidates;
}

void TargetResourceUtil::resolveBestResource() {
    engine::logPrint(engine::LogPriority::Debug, kTag, "Enter resolve Best Resource");
    mResolved = true;
    mSelected.reset();
    float best = kNoFit;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size window = view->getFrameSize();
    const float longer = window.width > window.height ? window.width : window.height;
    const float shorter = window.width > window.height ? window.height : window.width;
    if (shorter <= 0) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "window has no size; no resolution folder chosen");
        return;
    }
    const std::vector<engine::RefPtr<ResourceData>> candidates = getListOfAvailableResources();
    engine::logPrint(engine::LogPriority::Debug, kTag, "After get List Available");
    for (const engine::RefPtr<ResourceData>& candidate : candidates) {
        const float a = candidate->getResWidth() / longer;
        const float b = candidate->getResHeight() / shorter;
        if (a == b) {
            // The screen's own aspect ratio wins whatever its scale.
            mSelected = candidate;
            break;
        }
        const float deviation = std::fabs((a > b ? a : b) - 1.0f);
        if (deviation < best) {
            mSelected = candidate;
            best = deviation;
        }
        engine::logPrint(engine::LogPriority::Debug, kTag, "%f; %f; %f; %f", a, b, deviation, best);
    }
    if (!mSelected) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "no resolution folder fits %.0f x %.0f", window.width,
                         window.height);
        return;
    }
    engine::logPrint(engine::LogPriority::Debug, kTag, "Setting Resource Path   = %s",
                     mSelected->getFolderName().c_str());
    // The folder lies in the asset root, which stays the first search path.
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::vector<std::string>& paths = files.getSearchPaths();
    const std::string root = paths.empty() ? std::string() : paths.front();
    files.addSearchPath(root.empty() ? mSelected->getFolderName() : root + "/" + mSelected->getFolderName());
    view->setDesignResolutionSize(mSelected->getResWidth(), mSelected->getResHeight(),
                                  engine::ResolutionPolicy::ShowAll);
}
