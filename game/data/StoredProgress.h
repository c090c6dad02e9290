#pragma once
// The stored progress when the store could not be read at start (another program held it): the game plays a
// fresh session without saving. Once the store can be read, the stored progress wins from the next level
// start on (or at the end of the run); the coins earned meanwhile are added to the stored balance, and
// nothing else of that session is kept.
class StoredProgress {
public:
    StoredProgress() = delete;

    /// Counts coins credited while the store has not been read (the data centre reports every credit).
    static void Earned(int coins);
    /// Takes the stored progress over when the store has not been read and can be by now, adding the coins
    /// counted since. Called where nothing of a level is under way: before each level is built, and at the end.
    static void TakeOver();

private:
    static long long earned_;
};
