#include "handset/HandSetStartup.h"

#include "engine/core/KeypadDispatcher.h"
#include "handset/HandSet.h"
#include "handset/IHandSetSettings.h"
#include "handset/JOXKeyPadHelper.h"

void StartHandSet(const jox::IHandSetSettings* settings) {
    HandSet::mEnabled = settings && settings->ifHandsetEnabled();
    if (HandSet::mEnabled) JOXKeyPadHelper::ReadHandSetValues();
    // Installed either way: the key path always maps, and with an empty map
    // the screens get -1 for every real key.
    engine::KeypadDispatcher::shared().setKeyMapper(&JOXKeyPadHelper::MapCorrespondingHandSetValues);
}
