#pragma once
// Game controllers, for rumble: while a Controllers object lives, SDL's game-controller subsystem runs and
// every connected controller is open, so that a haptic pulse (Haptics.h) rumbles the first one. The
// windowed program keeps one for its loop; headless runs and tests have none, and pulses are only recorded.
// A controller plugged in later is opened at the next pulse; one pulled out is skipped.
//
//   engine::Controllers controllers;      // before the frame loop
//   Controllers::Rumble(0.5f, 30);        // what a pulse does (false: no controller)
namespace engine {

class Controllers {
public:
    /// Starts the subsystem and opens the connected controllers (a log line says how many).
    Controllers();
    /// Closes them and stops the subsystem.
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    /// True while a Controllers object lives and the subsystem started.
    static bool running();
    /// The controllers open and still attached.
    static int count();
    /// Both motors of the first attached controller at `strength` (0..1) for `milliseconds`. False when no
    /// controller is attached, or it has no motors.
    static bool Rumble(float strength, int milliseconds);
};

}  // namespace engine
