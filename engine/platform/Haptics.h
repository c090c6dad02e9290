#pragma once
// Short haptic pulses in three strengths. Every pulse is recorded (tests and bots read the list, a hook
// sees each one, the World's trace gets a "haptic" event) and then given to the device: on Android the game
// view's haptic feedback, on the desktop a rumble of a connected game controller (while Controllers.h runs them).
// Whether the player allows vibration is the game's decision, made before it calls Pulse.
#include <functional>
#include <vector>

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

class Haptics {
public:
    /// The record keeps at least this many of the most recent pulses.
    static constexpr size_t kRecordLimit = 1024;

    /// One short pulse of `strength`.
    static void Pulse(HapticStrength strength);
    /// The pulses given since the start or the last ClearPulses, oldest first.
    static const std::vector<HapticStrength>& pulses();
    static void ClearPulses();
    /// Called with every pulse, before the device gets it; nullptr removes it.
    static void SetHook(std::function<void(HapticStrength)> hook);
    /// How long a controller rumbles for a pulse: 15, 30 or 50 ms.
    static int RumbleMilliseconds(HapticStrength strength);
    /// "Light", "Medium" or "Heavy".
    static const char* Name(HapticStrength strength);
};

namespace detail {
/// The device's side of a pulse (HapticsDesktop.cpp, or HapticsAndroid.cpp in an Android build).
void PlatformPulse(HapticStrength strength);
}  // namespace detail

}  // namespace engine
