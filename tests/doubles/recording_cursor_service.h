#pragma once

#include <vector>

#include "platform/services/cursor_service.h"

namespace pf {

// Test double: the cursor starts visible and remembers every change asked for.
class RecordingCursorService : public CursorService {
  public:
    void setVisible(bool visible) override {
        visible_ = visible;
        calls_.push_back(visible);
    }
    bool visible() const { return visible_; }
    const std::vector<bool>& calls() const { return calls_; }

  private:
    bool visible_ = true;
    std::vector<bool> calls_;
};

}  // namespace pf
