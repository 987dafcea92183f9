#pragma once

// An OpenGL ES 2 context without a display, for programs that draw off
// screen: the desktop runner without a window, tests and benchmarks. The
// game library never links this; on the seat the host owns the context.
namespace glcontext {

class OffscreenContext {
public:
    OffscreenContext() = default;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

    // Whether this machine has a display-less EGL display at all; logs why
    // not. Tests skip on that alone.
    static bool displayAvailable();

    // A GLES2 context on a display-less EGL platform with a width x height
    // drawing surface (a pbuffer, or a bound framebuffer object when the
    // platform offers no pbuffer, or GLCONTEXT_SURFACELESS=1 is set), made
    // current on the calling thread.
    // Logs why and returns false when none can be had.
    bool create(int width, int height);
    bool makeCurrent();
    void releaseCurrent();
    void destroy();
    bool valid() const { return mContext != nullptr; }

private:
    bool createFramebuffer();
    void destroyFramebuffer();

    void* mDisplay = nullptr;
    void* mContext = nullptr;
    void* mSurface = nullptr;  // null when drawing into the framebuffer object
    unsigned mFramebuffer = 0;
    unsigned mColour = 0;
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace glcontext
