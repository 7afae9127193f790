#include "app/boot.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "state/ad_manager.h"

namespace tf {

void Boot::Execute(pf::SceneManager& scenes) {
    // The persistent scene survives every scene change; its objects are made once.
    pf::Scene& keep = scenes.persistent();
    keep.instantiate([](pf::Scene& s) -> pf::Node& {
        pf::Node& n = s.createNode("AdManager");
        auto& ads = n.add<AdManager>();
        ads.MinimumToShowInt = kMinimumToShowInt;
        ads.MaxmumToShowInt = kMaxmumToShowInt;
        return n;
    });
    keep.start();
}

}  // namespace tf
