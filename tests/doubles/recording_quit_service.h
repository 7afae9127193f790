#pragma once

#include "platform/services/quit_service.h"

namespace pf {

// Test double: remembers that quitting was asked for, and how often.
class RecordingQuitService : public QuitService {
  public:
    void quit() override { ++calls_; }
    bool quitRequested() const override { return calls_ > 0; }
    int calls() const { return calls_; }
    void reset() { calls_ = 0; }

  private:
    int calls_ = 0;
};

}  // namespace pf
