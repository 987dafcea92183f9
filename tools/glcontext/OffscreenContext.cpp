#include "OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace glcontext {

namespace {

void logFailure(const char* what) {
    std::fprintf(stderr, "OffscreenContext: %s (EGL error 0x%04x)\n", what, eglGetError());
}

bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// Mesa's surfaceless platform first, then the first EGL device; both work
// without a window system.
EGLDisplay openDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay && hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY) return display;
    }
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (getPlatformDisplay && queryDevices && hasExtension(clientExtensions, "EGL_EXT_platform_device")) {
        EGLDeviceEXT device = nullptr;
        EGLint count = 0;
        if (queryDevices(1, &device, &count) && count > 0) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
            if (display != EGL_NO_DISPLAY) return display;
        }
    }
    std::fprintf(stderr, "OffscreenContext: no display-less EGL platform (client extensions: %s)\n",
                 clientExtensions ? clientExtensions : "none");
    return EGL_NO_DISPLAY;
}

bool chooseConfig(EGLDisplay display, EGLint surfaceType, EGLConfig& config) {
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_SURFACE_TYPE,
                                 surfaceType,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    return eglChooseConfig(display, attributes, &config, 1, &count) && count > 0;
}

}  // namespace

OffscreenContext::~OffscreenContext() { destroy(); }

bool OffscreenContext::displayAvailable() {
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) return false;
    if (!eglInitialize(display, nullptr, nullptr)) {
        logFailure("cannot initialise the EGL display");
        return false;
    }
    return true;
}

bool OffscreenContext::create(int width, int height) {
    destroy();
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "OffscreenContext: bad size %d x %d\n", width, height);
        return false;
    }
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) return false;
    if (!eglInitialize(display, nullptr, nullptr)) {
        logFailure("cannot initialise the EGL display");
        return false;
    }
    mDisplay = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logFailure("no OpenGL ES API");
        destroy();
        return false;
    }
    EGLConfig config = nullptr;
    // GLCONTEXT_SURFACELESS=1 takes the framebuffer object even where a
    // pbuffer could be had, so tests cover both.
    const char* surfaceless = std::getenv("GLCONTEXT_SURFACELESS");
    const bool pbuffer =
        !(surfaceless && std::strcmp(surfaceless, "1") == 0) && chooseConfig(display, EGL_PBUFFER_BIT, config);
    if (!pbuffer && !chooseConfig(display, 0, config)) {
        logFailure("no RGBA8 OpenGL ES 2 configuration");
        destroy();
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    mContext = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (!mContext) {
        logFailure("cannot create an OpenGL ES 2 context");
        destroy();
        return false;
    }
    if (pbuffer) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        mSurface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (!mSurface) logFailure("no pbuffer; drawing into a framebuffer object");
    }
    if (!mSurface && !hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        std::fprintf(stderr, "OffscreenContext: neither a pbuffer nor a surfaceless context\n");
        destroy();
        return false;
    }
    mWidth = width;
    mHeight = height;
    if (!makeCurrent()) {
        destroy();
        return false;
    }
    if (!mSurface && !createFramebuffer()) {
        destroy();
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

bool OffscreenContext::createFramebuffer() {
    glGenTextures(1, &mColour);
    glBindTexture(GL_TEXTURE_2D, mColour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColour, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "OffscreenContext: framebuffer incomplete (0x%04x)\n", status);
        return false;
    }
    return true;
}

void OffscreenContext::destroyFramebuffer() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mColour) glDeleteTextures(1, &mColour);
    mFramebuffer = 0;
    mColour = 0;
}

bool OffscreenContext::makeCurrent() {
    if (!mContext) return false;
    EGLSurface surface = mSurface ? mSurface : EGL_NO_SURFACE;
    if (!eglMakeCurrent(mDisplay, surface, surface, mContext)) {
        logFailure("cannot make the context current");
        return false;
    }
    // The framebuffer object is the context's default target.
    if (mFramebuffer) glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    return true;
}

void OffscreenContext::releaseCurrent() {
    if (mDisplay) eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void OffscreenContext::destroy() {
    if (!mDisplay) return;
    if (mContext && mFramebuffer &&
        eglMakeCurrent(mDisplay, mSurface ? mSurface : EGL_NO_SURFACE, mSurface ? mSurface : EGL_NO_SURFACE, mContext))
        destroyFramebuffer();
    releaseCurrent();
    if (mSurface) eglDestroySurface(mDisplay, mSurface);
    if (mContext) eglDestroyContext(mDisplay, mContext);
    // The display stays initialised: every context of the process shares
    // it, and terminating it unloads Mesa's driver, whose memory the leak
    // checker then finds unreachable.
    eglReleaseThread();
    mDisplay = nullptr;
    mContext = nullptr;
    mSurface = nullptr;
    mFramebuffer = 0;
    mColour = 0;
}

}  // namespace glcontext
