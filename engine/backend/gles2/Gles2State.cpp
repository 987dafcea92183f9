// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: the GL state and a lost context.

#include <GLES2/gl2.h>

#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/backend/gles2/Gles2FontRasteriser.h"
#include "engine/backend/gles2/Gles2Program.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* const kTag = "Gles2Backend";
}  // namespace

Gles2Backend& Gles2Backend::shared() {
    static Gles2Backend* instance = new Gles2Backend();
    return *instance;
}

Gles2Backend::Gles2Backend() : mFonts(new Gles2FontRasteriser()) {}

Gles2Backend::~Gles2Backend() = default;

bool Gles2Backend::ensureGlState() {
    if (mGlReady) return true;
    if (!glGetString(GL_VERSION)) {
        if (!mGlUnavailableLogged) logPrint(LogPriority::Error, kTag, "no GL context is current; nothing is drawn");
        mGlUnavailableLogged = true;
        return false;
    }
    mGlUnavailableLogged = false;
    // A program that did not build is not tried again in the same context.
    if (mProgramFailed) return false;
    if (!mProgram.build()) {
        mProgramFailed = true;
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSize);

    // Quads without a picture sample this.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhiteTexture);
    glBindTexture(GL_TEXTURE_2D, mWhiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    mGlReady = true;
    checkGlErrors("setting up");
    // Pictures and texts made while no context was current only know their
    // size until now.
    for (auto& entry : mTextures)
        if (!entry.second.glName) createTexture(entry.second);
    logPrint(LogPriority::Info, kTag, "%s, %s; textures up to %d pixels",
             reinterpret_cast<const char*>(glGetString(GL_VERSION)),
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)), mMaxTextureSize);
    return true;
}

void Gles2Backend::forgetDrawingState() {
    mGlReady = false;
    mProgramFailed = false;
    mProgram = Gles2Program();
    mWhiteTexture = 0;
    mBatches.clear();
    mInFrame = false;
    mHasFrame = false;
    mPages.clear();
    for (auto& entry : mTextures) {
        entry.second.glName = 0;
        entry.second.page = -1;
    }
}

void Gles2Backend::rebuildDrawingState() {
    // A lost context took its objects with it, and their names may already
    // stand for the new context's own: they are forgotten, not deleted.
    // Where the context survived, the old objects are freed first.
    const bool contextKept = mGlReady && glGetString(GL_VERSION) && glIsProgram(mProgram.name);
    if (contextKept) {
        for (auto& entry : mTextures)
            if (entry.second.glName && entry.second.page < 0) glDeleteTextures(1, &entry.second.glName);
        for (Page& page : mPages)
            if (page.glName) glDeleteTextures(1, &page.glName);
        glDeleteTextures(1, &mWhiteTexture);
        mProgram.destroy();
    }
    forgetDrawingState();
    ensureGlState();
}

void Gles2Backend::checkGlErrors(const char* where) {
#ifndef NDEBUG
    // Debug builds look after every batch; a failure is logged once per kind.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        static unsigned loggedKinds = 0;
        const unsigned bit = 1u << (error & 0x7);
        if (loggedKinds & bit) continue;
        loggedKinds |= bit;
        logPrint(LogPriority::Error, kTag, "GL error 0x%04x %s", error, where);
    }
#else
    (void)where;
#endif
}

}  // namespace engine
