#pragma once
// The game controller's phase. `DoNothing` exists and is never entered.
#include <cstdint>

enum class GamePhase : int32_t {
    Prepare = 0,
    Start = 1,
    Play = 2,
    ThrowShield = 3,
    GameOver = 4,
    DoNothing = 5,
    Revenge = 6
};

/// The phase's name as written in the trace ("Prepare", "ThrowShield", ...).
inline const char* GamePhaseName(GamePhase p) {
    switch (p) {
        case GamePhase::Prepare:
            return "Prepare";
        case GamePhase::Start:
            return "Start";
        case GamePhase::Play:
            return "Play";
        case GamePhase::ThrowShield:
            return "ThrowShield";
        case GamePhase::GameOver:
            return "GameOver";
        case GamePhase::DoNothing:
            return "DoNothing";
        case GamePhase::Revenge:
            return "Revenge";
    }
    return "Unknown";
}
