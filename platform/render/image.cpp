#include "platform/render/image.h"

namespace pf {

Image Image::negative() const {
    Image out(w_, h_);
    for (size_t i = 0; i < px_.size(); ++i)
        out.px_[i] = (px_[i] & 0xff000000u) | (~px_[i] & 0x00ffffffu);
    return out;
}

}  // namespace pf
