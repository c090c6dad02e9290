// The mixer on a real output device, through SDL's audio callback (SDL types stay in this file).
//
// Why our own mix on SDL_OpenAudioDevice rather than SDL2_mixer: the game needs delays counted exactly in
// output samples, many overlapping one-shots on one source with the source's volume applying to all of
// them, music paused apart from effects, and the same code running headless; SDL2_mixer's channels and
// single music stream give none of that directly. Decoding is the small part (AudioDecoder).
#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/audio/Mixer.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA writes its own complaints straight to stderr while SDL probes it (eight lines on a machine without a
// sound card); the mixer says what came of it in one line instead. The library is reached at run time, as
// SDL itself reaches it (the same loaded copy), so the build needs no ALSA and a system without it has
// nothing to quiet. It stays loaded: the handler must outlast SDL's use of the library.
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsa);
}
#else
void QuietAlsa() {}
#endif

class SdlMixer final : public Mixer {
public:
    SdlMixer() : Mixer(kOutputRate) {}
    ~SdlMixer() override {
        // Closing joins the audio thread, so nothing reads the voices or clips below after this.
        if (device_) SDL_CloseAudioDevice(device_);
        if (device_ || !keepAudioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Without a device there is nothing to free, and quitting SDL's audio waits for its thread that watches
    // for devices (up to a tenth of a second, at start): it stays up until the program ends.
    void KeepAudioUp() { keepAudioUp_ = true; }

    bool Open() {
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_F32SYS;
        want.channels = MixEngine::kChannels;
        want.samples = 1024;  // about 21 ms: short enough for a hit to feel immediate
        want.callback = &SdlMixer::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the device wants, and the mix stays at one rate.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) return false;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

private:
    // Runs on SDL's audio thread, called from C: nothing may unwind out of it.
    static void Callback(void* user, Uint8* stream, int bytes) noexcept {
        auto* self = static_cast<SdlMixer*>(user);
        const int frames = bytes / static_cast<int>(sizeof(float) * MixEngine::kChannels);
        if (!stream || frames <= 0) return;
        self->engine().Render(reinterpret_cast<float*>(stream), frames);
    }
    static_assert(noexcept(Callback(nullptr, nullptr, 0)), "the audio callback must not throw");

    SDL_AudioDeviceID device_ = 0;
    bool keepAudioUp_ = false;
};

}  // namespace

std::unique_ptr<Mixer> Mixer::CreateSdl() {
    QuietAlsa();
    // Playing without a sound device is a way to play, not a fault: one line says so, once.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogUserInfo("audio: no sound device, the game plays without sound (", SDL_GetError(), ")");
        return nullptr;
    }
    auto mixer = std::make_unique<SdlMixer>();  // from here on its destructor balances the InitSubSystem
    if (!mixer->Open()) {
        LogUserInfo("audio: no sound device, the game plays without sound (", SDL_GetError(), ")");
        mixer->KeepAudioUp();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    LogInfo("audio: ", driver ? driver : "unknown", " output at ", kOutputRate, " Hz");
    return mixer;
}

}  // namespace engine
