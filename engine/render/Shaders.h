#pragma once
// Private to engine/render: the shader sources and program building. Each
// source is written once in the GLSL shared by OpenGL 3.3 core and OpenGL ES
// 3.0; the version line ("#version 330 core" or "#version 300 es" with its
// precision lines) is put in front when the program is built.
#include <string>
#include <string_view>

namespace engine::shaders {

/// The version line(s) for desktop GL or GL ES.
std::string Prefix(bool es);
/// Compiles and links; 0 (and a log line with the compiler's message) on failure.
unsigned Build(std::string_view name, std::string_view vertex, std::string_view fragment, bool es);

/// A program built at its first use, not at the start: a software renderer compiles each program (with LLVM),
/// and a start's first frames draw with few of them. A program that does not build is tried once; what it
/// would draw is left out.
struct LazyProgram {
    const char* name;
    const char* vertex;
    const char* fragment;
    unsigned id = 0;
    bool tried = false;

    /// True once built; `locate(id)` looks up its uniforms (and makes what else it needs), once, right after
    /// the build.
    template <class Locate>
    bool Ready(bool es, Locate&& locate) {
        if (!tried) {
            tried = true;
            id = Build(name, vertex, fragment, es);
            if (id) locate(id);
        }
        return id != 0;
    }
    /// True once a build was tried and failed.
    bool failed() const { return tried && id == 0; }
};

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
