// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: the shader program.

#include "engine/backend/gles2/Gles2Program.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
const char* const kTag = "Gles2Backend";

// Positions arrive in target pixels from the top-left, as the other
// backends place them.
const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColour;
uniform vec2 uTargetSize;
varying vec2 vTexCoord;
varying vec4 vColour;
void main() {
    vTexCoord = aTexCoord;
    vColour = aColour;
    gl_Position = vec4(aPosition.x / uTargetSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uTargetSize.y * 2.0, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColour;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColour;
}
)";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    logPrint(LogPriority::Error, kTag, "shader does not compile: %s", log);
    glDeleteShader(shader);
    return 0;
}
}  // namespace

bool Gles2Program::build() {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, fragment);
    glLinkProgram(name);
    // The program keeps them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetProgramInfoLog(name, sizeof log, nullptr, log);
        logPrint(LogPriority::Error, kTag, "shader program does not link: %s", log);
        glDeleteProgram(name);
        name = 0;
        return false;
    }
    position = glGetAttribLocation(name, "aPosition");
    texCoord = glGetAttribLocation(name, "aTexCoord");
    colour = glGetAttribLocation(name, "aColour");
    targetSize = glGetUniformLocation(name, "uTargetSize");
    sampler = glGetUniformLocation(name, "uTexture");

    // Every batch is a run of quads: corners 0 1 2 and 2 1 3.
    std::vector<GLushort> indices(static_cast<size_t>(kMaxBatchQuads) * 6);
    for (int quad = 0; quad < kMaxBatchQuads; ++quad) {
        const GLushort base = static_cast<GLushort>(quad * 4);
        const GLushort order[6] = {0, 1, 2, 2, 1, 3};
        for (int i = 0; i < 6; ++i) indices[static_cast<size_t>(quad) * 6 + i] = static_cast<GLushort>(base + order[i]);
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer);
    return true;
}

void Gles2Program::destroy() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteProgram(name);
    *this = Gles2Program();
}

}  // namespace engine
