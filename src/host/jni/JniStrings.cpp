#include "host/jni/JniStrings.h"

#include <vector>

#include "host/TextCodec.h"

namespace host::jni {

static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");

JavaString::JavaString(JNIEnv* env, const char* utf8) : mEnv(env) {
    std::u16string units = utf16FromUtf8(utf8);
    mString = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        mString = nullptr;
    }
}

JavaString::~JavaString() {
    if (mString) mEnv->DeleteLocalRef(mString);
}

std::string utf8FromJava(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    jsize length = env->GetStringLength(text);
    if (length <= 0) return std::string();
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    return utf8FromUtf16(reinterpret_cast<const char16_t*>(units.data()), units.size());
}

}  // namespace host::jni
