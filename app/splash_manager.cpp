/*
 * Runs the splash as routines and tweens around one background scene load. The load starts when
 * the logo has faded in or when the player skips, and it is held back from activating until the
 * cover has had time to close. Both the dots' normal end and a skip finish in sceneSwitch(), which
 * lets the scene in.
 */
#include "app/splash_manager.h"

#include "platform/core/context.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tween.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace tf {

void SplashManager::awake() {
    ctx().targetFrameRate = 60;
    ctx().vSyncCount = 0;
}

// Alpha 1 is a closed cover, 0 an open one. The running fade is killed first so that two tweens
// never write the same alpha, and the new one sets out from the current value, so a skip during
// the opening fade does not jump.
void SplashManager::fadeCover(float alpha, float seconds) {
    if (!Fade) return;
    pf::UIImage* f = Fade;
    cover_.kill();
    cover_ = tweens().value([f] { return f->color().a; },
                            [f](float a) { f->setColor(f->color().withAlpha(a)); }, alpha, seconds);
}

void SplashManager::start() {
    sceneName = "GameScene";
    fadeCover(0.f, 1.f);
    if (logofade) {
        pf::fade(tweens(), *logofade, 1.f, 1.f).onComplete([this] { startLoading(); });
    }
    if (gameVersion) gameVersion->setText(std::string("Version: ") + TENFOLD_VERSION);
    startRoutine(loadingDots());
}

void SplashManager::startLoading() {
    // Both the logo's fade and a skip call this; whichever comes second finds the load already
    // there and leaves it alone.
    if (SceneToLoad || !ctx().scenes) return;
    SceneToLoad = ctx().scenes->loadSceneAsync(sceneName);
    SceneToLoad->allowSceneActivation = false;
}

void SplashManager::update() {
    if (skipping_) return;
    const pf::Input& in = ctx().input;
    const bool key = in.anyKeyDown() && !in.getKeyDown(pf::Key::O) && !in.getKeyDown(pf::Key::F11);
    if (!key && !in.getMouseButtonDown(0)) return;
    skipping_ = true;
    // Stops the dots or a waiting switch, so the skip's own routine is the only one left to let
    // the scene in. It must come before skipped() is started, or it would stop that too.
    stopAllRoutines();
    startLoading();
    fadeCover(1.f, kSkipCover);
    startRoutine(skipped());
}

pf::Routine SplashManager::skipped() {
    co_await pf::WaitSeconds{kSkipCover};
    startRoutine(sceneSwitch());
}

pf::Routine SplashManager::loadingDots() {
    // A cycle lasts 0.75 seconds and a frame, so six take about 4.5 seconds before the cover
    // starts to close.
    while (Timer != 6) {
        if (loadingTxt) loadingTxt->setText(".");
        co_await pf::WaitSeconds{0.25};
        if (loadingTxt) loadingTxt->setText("..");
        co_await pf::WaitSeconds{0.25};
        if (loadingTxt) loadingTxt->setText("...");
        co_await pf::WaitSeconds{0.25};
        Timer += 1;
        co_await pf::NextFrame{};
    }
    fadeCover(1.f, 0.5f);
    co_await pf::WaitSeconds{0.5};
    startRoutine(sceneSwitch());
}

// Looks once a frame until the load is done, and ends at once if there is none. Activation is
// allowed only from progress 0.9 on.
pf::Routine SplashManager::sceneSwitch() {
    while (true) {
        if (!SceneToLoad || SceneToLoad->isDone) co_return;
        if (SceneToLoad->progress >= 0.9f) SceneToLoad->allowSceneActivation = true;
        co_await pf::NextFrame{};
    }
}

}  // namespace tf
