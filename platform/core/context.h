#pragma once

#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace pf {

class RenderDevice;
class TextRasterizer;
class AudioDevice;
class Prefs;
class Storage;
class AdProvider;
class InternetMonitor;
class StoreReview;
class UrlOpener;
class QuitService;
class ScreenshotService;
class CursorService;
class SceneManager;

// Everything a scene reaches outside itself: the clock, input, the global random generator,
// the screen, and the devices and services. The app (or a test harness) fills it in; pointers
// it leaves null mean "not available".
struct Context {
    Time time;
    Input input;
    Random random;
    Vec2 screenSize{1080.f, 1920.f};  // pixels
    // Frame pacing the app's loop follows (set by the game at start-up).
    int targetFrameRate = 60;
    int vSyncCount = 0;

    RenderDevice* render = nullptr;
    TextRasterizer* text = nullptr;
    AudioDevice* audio = nullptr;
    Prefs* prefs = nullptr;
    Storage* storage = nullptr;
    AdProvider* ads = nullptr;
    InternetMonitor* internet = nullptr;
    StoreReview* review = nullptr;
    UrlOpener* urls = nullptr;
    QuitService* quit = nullptr;
    ScreenshotService* screenshots = nullptr;
    CursorService* cursor = nullptr;
    SceneManager* scenes = nullptr;
};

}  // namespace pf
