#pragma once

#include <map>
#include <string>

#include "handset/EKeyType.h"

// The installation's key map: which raw key code each logical key has.
// Seat handsets and keyboards differ, so the codes come from a file
// delivered with the application.
class JOXKeyPadHelper {
public:
    static constexpr const char* kAndroidKeyMapFile = "Raw/Generic/KeypadValues_Android.xml";
    static constexpr const char* kJoxKeyMapFile = "Raw/Generic/KeypadValues_JOX.xml";

    // Raw code per logical key. A key looked up that is missing counts as 0
    // and is added with 0.
    static std::map<EKeyType, int> keyValues;

    // Loads the Android key map, or the JOX one when the Android one is not
    // among the packaged assets. With neither, the map keeps its contents.
    static void ReadHandSetValues();
    // Only a map inside the package (a name the asset source resolved, or a
    // file under a path holding "assets") is the installation's own.
    static bool IsPackaged(const std::string& resolvedPath);
    // The lowest logical key whose raw code is `raw`, or -1.
    static int MapCorrespondingHandSetValues(int raw);
};
