#pragma once

namespace tf {

class SaveSystem;
class Timer;

// The game's own services that the managers and windows call: the saved game and the clock.
// The scene's wiring fills it in once and hands it to what calls them, instead of each class
// reaching the services through their static registrations. Null fields: not in this scene.
struct GameServices {
    SaveSystem* saveSystem = nullptr;
    Timer* timer = nullptr;
};

}  // namespace tf
