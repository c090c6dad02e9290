/*
 * Defines the OpenGL function pointers, fills them from the current context, and adds two helpers
 * that call through them. Load() must succeed before IsEs() or MakeQuad() is called, because the
 * pointers start out null.
 */
#include "engine/render/GlApi.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/log/Log.h"

namespace engine::gl {

#define BULWARK_GL_DEFINE(type, name) type name = nullptr;
BULWARK_GL_FUNCTIONS(BULWARK_GL_DEFINE)
#undef BULWARK_GL_DEFINE

bool Load() {
    // The lookups below ask the driver of the current context, so without one there is nothing to
    // load from.
    if (!SDL_GL_GetCurrentContext()) {
        LogError("render: no OpenGL context is current");
        return false;
    }
#define BULWARK_GL_LOAD(type, name)                              \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!name) {                                                 \
        LogError("render: OpenGL entry point missing: " #name);  \
        return false;                                            \
    }
    // Expands to one lookup per list entry, in list order. The first missing one returns, leaving
    // the entries after it as they were.
    BULWARK_GL_FUNCTIONS(BULWARK_GL_LOAD)
#undef BULWARK_GL_LOAD
    return true;
}

bool IsEs() {
    // An ES context reports a string such as "OpenGL ES 3.0 ...", while a desktop one starts with
    // the number. Null, which glGetString returns on an error, counts as not ES.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strstr(version, "OpenGL ES") != nullptr;
}

void MakeQuad(const float (&corners)[12], GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The parameter is a reference to an array, so sizeof gives all 12 floats (48 bytes: 6
    // vertices of 2); a plain pointer would give only its own size.
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so both binds above have to come
    // first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine::gl
