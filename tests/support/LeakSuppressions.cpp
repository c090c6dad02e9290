// The OpenGL driver (Mesa's software rasteriser, LLVM) and the font libraries keep
// allocations for the life of the process; they are not ours to free. Used by the
// leak checker in sanitizer builds, ignored otherwise.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libglapi\n"
           "leak:libEGL\n"
           "leak:libGLdispatch\n"
           "leak:libfontconfig\n"
           "leak:libX11\n";
}
