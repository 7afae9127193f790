#pragma once

namespace pf {

// The system's mouse cursor over the game's window.
class CursorService {
  public:
    virtual ~CursorService() = default;
    virtual void setVisible(bool visible) = 0;
};

}  // namespace pf
