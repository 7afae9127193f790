#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"

namespace pf {
class CanvasGroup;
class Text;
class UIImage;
struct AsyncSceneLoad;
}  // namespace pf

namespace tf {

// The splash: fades in the logo and the version line, loads the game scene in the background,
// shows loading dots for six cycles, closes its cover and lets the game scene in.
class SplashManager : public pf::Component {
  public:
    pf::UIImage* Fade = nullptr;
    pf::CanvasGroup* logofade = nullptr;
    pf::Text* loadingTxt = nullptr;
    int Timer = 0;
    pf::Text* gameVersion = nullptr;
    std::shared_ptr<pf::AsyncSceneLoad> SceneToLoad;
    std::string sceneName;

    void awake() override;
    void start() override;
    // A press, a click or a key (other than the screenshot and full-screen keys) skips the
    // rest of the splash: the cover closes at once and the game scene comes in once loaded.
    void update() override;
    static constexpr float kSkipCover = 0.2f;

  private:
    void startLoading();
    pf::Routine loadingDots();
    pf::Routine sceneSwitch();
    void fadeCover(float alpha, float seconds);
    pf::Routine skipped();
    pf::Tween cover_;
    bool skipping_ = false;
};

}  // namespace tf
