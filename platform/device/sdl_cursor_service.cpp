/*
 * Maps the flag onto SDL's cursor state, which all windows share.
 */
#include "platform/device/sdl_cursor_service.h"

#include <SDL.h>

namespace pf {

void SdlCursorService::setVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace pf
