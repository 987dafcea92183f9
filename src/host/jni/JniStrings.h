#pragma once

#include <jni.h>

#include <string>

namespace host::jni {

// A Java string made from UTF-8 text for one call, released when it goes.
// A null text makes an empty string.
class JavaString {
public:
    JavaString(JNIEnv* env, const char* utf8);
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    ~JavaString();

    // False when the VM could not make the string (out of memory, cleared).
    bool valid() const { return mString != nullptr; }
    jstring get() const { return mString; }

private:
    JNIEnv* mEnv;
    jstring mString = nullptr;
};

// The UTF-8 text of a Java string; empty for null.
std::string utf8FromJava(JNIEnv* env, jstring text);

}  // namespace host::jni
