/*
 * Marks its node to be kept on a scene change, then polls the O key in update and passes a random
 * file name to the screenshot service.
 */
#include "shell/screen_capt.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/services/screenshot_service.h"

namespace tf {

void ScreenCapt::start() {
    if (ctx().scenes) ctx().scenes->keepOnSceneChange(node());
}

void ScreenCapt::update() {
    if (!ctx().input.getKeyDown(pf::Key::O) || !ctx().screenshots) return;
    const int n = scene().random().range(0, 1000);
    ctx().screenshots->capture("ScreenShot" + std::to_string(n) + ".png");
}

}  // namespace tf
