// For test programs that open and close an OpenGL window: once the window is
// gone the driver's libraries are unloaded, so the leak checker can neither
// name nor suppress what they kept for the process's life. Such programs run
// without it; the same code's headless tests keep it on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
