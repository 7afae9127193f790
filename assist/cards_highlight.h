#pragma once

#include "assist/switch_window.h"

namespace tf {

// The card-highlight switch: On greys the face-up cards that cannot be moved.
class CardsHighlight : public SwitchWindow {
  public:
    CardsHighlight();

  protected:
    void apply(bool on) override;
};

}  // namespace tf
