#pragma once

#include <jni.h>

#include "engine/io/AssetSource.h"

namespace host::jni {

// The application package's files read through the Java host's asset
// access (tintpool.engine.EngineAssets: size, read, list), on whatever thread
// asks. A host method that throws or answers nothing counts as a missing file.
class JavaAssetSource : public engine::AssetSource {
public:
    // Null when the object lacks one of the methods (logged).
    static JavaAssetSource* create(JNIEnv* env, jobject assets);
    ~JavaAssetSource() override;
    JavaAssetSource(const JavaAssetSource&) = delete;
    JavaAssetSource& operator=(const JavaAssetSource&) = delete;

    long long size(const std::string& name) const override;
    bool read(const std::string& name, std::vector<uint8_t>& out) const override;
    std::vector<std::string> list(const std::string& folder) const override;

private:
    JavaAssetSource() = default;

    jobject mAssets = nullptr;  // global reference
    jmethodID mSize = nullptr;
    jmethodID mRead = nullptr;
    jmethodID mList = nullptr;
};

}  // namespace host::jni
