#pragma once

#include "platform/services/cursor_service.h"

namespace pf {

// Shows and hides SDL's cursor; needs SDL's video subsystem (the window) to be up.
class SdlCursorService : public CursorService {
  public:
    void setVisible(bool visible) override;
};

}  // namespace pf
