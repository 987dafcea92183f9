#include "host/jni/JavaAssetSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "host/jni/JniEnvironment.h"
#include "host/jni/JniStrings.h"

namespace host::jni {

namespace {
const char* const kTag = "JavaAssetSource";

// Logs and clears what the host's method threw; true when it threw.
bool threw(JNIEnv* env, const char* method) {
    if (!env->ExceptionCheck()) return false;
    engine::logPrint(engine::LogPriority::Warn, kTag, "the host's %s threw", method);
    env->ExceptionClear();
    return true;
}
}  // namespace

JavaAssetSource* JavaAssetSource::create(JNIEnv* env, jobject assets) {
    if (!assets) return nullptr;
    jclass type = env->GetObjectClass(assets);
    auto* source = new JavaAssetSource();
    source->mSize = env->GetMethodID(type, "size", "(Ljava/lang/String;)J");
    if (env->ExceptionCheck()) env->ExceptionClear();
    source->mRead = env->GetMethodID(type, "read", "(Ljava/lang/String;)[B");
    if (env->ExceptionCheck()) env->ExceptionClear();
    source->mList = env->GetMethodID(type, "list", "(Ljava/lang/String;)[Ljava/lang/String;");
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(type);
    if (!source->mSize || !source->mRead || !source->mList) {
        engine::logPrint(engine::LogPriority::Error, kTag,
                         "the host's asset access lacks size, read or list; not taken");
        delete source;
        return nullptr;
    }
    source->mAssets = env->NewGlobalRef(assets);
    return source;
}

JavaAssetSource::~JavaAssetSource() {
    if (!mAssets) return;
    if (JNIEnv* env = threadEnvironment(kTag)) env->DeleteGlobalRef(mAssets);
}

long long JavaAssetSource::size(const std::string& name) const {
    JNIEnv* env = threadEnvironment(kTag);
    if (!env) return -1;
    JavaString javaName(env, name.c_str());
    if (!javaName.valid()) return -1;
    const jlong bytes = env->CallLongMethod(mAssets, mSize, javaName.get());
    return threw(env, "size") ? -1 : static_cast<long long>(bytes);
}

bool JavaAssetSource::read(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    JNIEnv* env = threadEnvironment(kTag);
    if (!env) return false;
    JavaString javaName(env, name.c_str());
    if (!javaName.valid()) return false;
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(mAssets, mRead, javaName.get()));
    if (threw(env, "read") || !bytes) return false;
    out.resize(static_cast<size_t>(env->GetArrayLength(bytes)));
    if (!out.empty())
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    env->DeleteLocalRef(bytes);
    return true;
}

std::vector<std::string> JavaAssetSource::list(const std::string& folder) const {
    std::vector<std::string> names;
    JNIEnv* env = threadEnvironment(kTag);
    if (!env) return names;
    JavaString javaFolder(env, folder.c_str());
    if (!javaFolder.valid()) return names;
    auto array = static_cast<jobjectArray>(env->CallObjectMethod(mAssets, mList, javaFolder.get()));
    if (threw(env, "list") || !array) return names;
    const jsize count = env->GetArrayLength(array);
    // One element reference at a time: a long listing must not fill the
    // local reference table.
    for (jsize i = 0; i < count; ++i) {
        jobject name = env->GetObjectArrayElement(array, i);
        if (!name) continue;
        names.push_back(utf8FromJava(env, static_cast<jstring>(name)));
        env->DeleteLocalRef(name);
    }
    env->DeleteLocalRef(array);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace host::jni
