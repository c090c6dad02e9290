#pragma once
// The engine services a running game needs, added to its World (which owns them): physics, animation,
// particles, the interface and sound. The windowed loop adds the renderer itself.

namespace engine {
class World;
}

namespace app {

/// With `withDevices`, sound goes to the default output device (a silent recorder when there is none);
/// without, straight to the recorder.
void AddEngineServices(engine::World& world, bool withDevices);

}  // namespace app
