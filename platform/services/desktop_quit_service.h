#pragma once

#include "platform/services/quit_service.h"

namespace pf {

// Raises the flag that the frame loop polls; the loop runs the quit handlers and ends.
class DesktopQuitService : public QuitService {
  public:
    void quit() override { requested_ = true; }
    bool quitRequested() const override { return requested_; }

  private:
    bool requested_ = false;
};

}  // namespace pf
