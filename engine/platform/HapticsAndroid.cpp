// Haptics on Android: the game view's performHapticFeedback with the platform's feedback constants, bound
// through JNI on the first pulse. Compiled only in Android builds (BULWARK_ANDROID).
#ifdef __ANDROID__
#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"

namespace engine::detail {

namespace {

// Filled by Bind and then kept for the life of the process. A null `view` means no feedback can be
// given; `perform` is looked up first, so it is valid whenever `view` is set.
struct Binding {
    bool tried = false;
    jobject view = nullptr;  // a global reference to the activity's decor view
    jmethodID perform = nullptr;
    jint light = 0, medium = 0, heavy = 0;
};

Binding& binding() {
    static Binding b;
    return b;
}

// Clears a pending Java exception and tells whether there was one. JNI forbids most calls while
// one is pending.
bool Failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jint Constant(JNIEnv* env, jclass constants, const char* name) {
    jfieldID field = env->GetStaticFieldID(constants, name, "I");
    return field ? env->GetStaticIntField(constants, field) : 0;
}

void Bind(JNIEnv* env, Binding& b) {
    // Set before any lookup, so a failed binding is not tried again, nor its error logged again,
    // on later pulses.
    b.tried = true;
    jclass constants = env->FindClass("android/view/HapticFeedbackConstants");
    if (Failed(env) || !constants) return LogError("haptics: no HapticFeedbackConstants");
    // The strengths the game was tuned with.
    b.light = Constant(env, constants, "LONG_PRESS");
    b.medium = Constant(env, constants, "VIRTUAL_KEY");
    b.heavy = Constant(env, constants, "KEYBOARD_TAP");
    env->DeleteLocalRef(constants);

    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return LogError("haptics: no activity");
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getWindow = env->GetMethodID(activityClass, "getWindow", "()Landroid/view/Window;");
    jobject window = getWindow ? env->CallObjectMethod(activity, getWindow) : nullptr;
    jobject view = nullptr;
    // Failed stands first in the condition so that it runs, and clears the exception, even when
    // the window is null.
    if (!Failed(env) && window) {
        jclass windowClass = env->GetObjectClass(window);
        jmethodID getDecorView = env->GetMethodID(windowClass, "getDecorView", "()Landroid/view/View;");
        view = getDecorView ? env->CallObjectMethod(window, getDecorView) : nullptr;
        env->DeleteLocalRef(windowClass);
    }
    if (!Failed(env) && view) {
        jclass viewClass = env->GetObjectClass(view);
        b.perform = env->GetMethodID(viewClass, "performHapticFeedback", "(I)Z");
        // Local references do not outlive the native call that made them, so a view used by later
        // pulses needs a global one.
        if (!Failed(env) && b.perform) b.view = env->NewGlobalRef(view);
        env->DeleteLocalRef(viewClass);
    }
    if (view) env->DeleteLocalRef(view);
    if (window) env->DeleteLocalRef(window);
    env->DeleteLocalRef(activityClass);
    // SDL hands out the activity as a local reference that the caller must release.
    env->DeleteLocalRef(activity);
    if (b.view)
        LogInfo("haptics: bound to the game view");
    else
        LogError("haptics: the game view cannot give haptic feedback");
}

}  // namespace

void PlatformPulse(HapticStrength strength) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    // Returns before Bind has marked itself as tried, so a later pulse that does get an
    // environment can still bind.
    if (!env) return;
    Binding& b = binding();
    if (!b.tried) Bind(env, b);
    if (!b.view) return;
    const jint feedback = strength == HapticStrength::Light    ? b.light
                          : strength == HapticStrength::Medium ? b.medium
                                                               : b.heavy;
    env->CallBooleanMethod(b.view, b.perform, feedback);  // the answer (whether it was felt) is not needed
    // Called for its side effect: an exception thrown by the view is cleared here, not left
    // pending for the next JNI call on this thread.
    Failed(env);
}

}  // namespace engine::detail
#endif  // __ANDROID__
