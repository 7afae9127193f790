/*
 * Builds each suit's outline once, in a box of about one unit around the origin, and places copies
 * of it on a card. SuitShape::at takes the shared path from unit and returns a scaled, turned and
 * moved copy, so the stored outlines never change. The outlines are symmetric about the vertical
 * axis.
 */
#include "app/content/art/suit_shape.h"

#include <array>

namespace tf::art {

using pf::Path;
using pf::Vec2;

namespace {

Path makeHeart() {
    Path p;
    p.moveTo({0.f, -0.29f})
        .cubicTo({-0.05f, -0.44f}, {-0.16f, -0.51f}, {-0.27f, -0.5f})
        .cubicTo({-0.42f, -0.49f}, {-0.52f, -0.37f}, {-0.52f, -0.21f})
        .cubicTo({-0.52f, 0.02f}, {-0.25f, 0.22f}, {0.f, 0.5f})
        .cubicTo({0.25f, 0.22f}, {0.52f, 0.02f}, {0.52f, -0.21f})
        .cubicTo({0.52f, -0.37f}, {0.42f, -0.49f}, {0.27f, -0.5f})
        .cubicTo({0.16f, -0.51f}, {0.05f, -0.44f}, {0.f, -0.29f})
        .close();
    return p;
}

Path makeSpade() {
    Path p;
    p.moveTo({0.f, -0.5f})
        .cubicTo({0.16f, -0.27f}, {0.48f, -0.1f}, {0.48f, 0.12f})
        .cubicTo({0.48f, 0.29f}, {0.37f, 0.37f}, {0.25f, 0.37f})
        .cubicTo({0.15f, 0.37f}, {0.07f, 0.31f}, {0.035f, 0.25f})
        .cubicTo({0.05f, 0.37f}, {0.1f, 0.45f}, {0.19f, 0.5f})
        .lineTo({-0.19f, 0.5f})
        .cubicTo({-0.1f, 0.45f}, {-0.05f, 0.37f}, {-0.035f, 0.25f})
        .cubicTo({-0.07f, 0.31f}, {-0.15f, 0.37f}, {-0.25f, 0.37f})
        .cubicTo({-0.37f, 0.37f}, {-0.48f, 0.29f}, {-0.48f, 0.12f})
        .cubicTo({-0.48f, -0.1f}, {-0.16f, -0.27f}, {0.f, -0.5f})
        .close();
    return p;
}

Path makeDiamond() {
    Path p;
    p.moveTo({0.f, -0.5f})
        .quadTo({0.17f, -0.2f}, {0.39f, 0.f})
        .quadTo({0.17f, 0.2f}, {0.f, 0.5f})
        .quadTo({-0.17f, 0.2f}, {-0.39f, 0.f})
        .quadTo({-0.17f, -0.2f}, {0.f, -0.5f})
        .close();
    return p;
}

Path makeClub() {
    // Three leaves and a flared stem; every contour turns the same way so that the union
    // fills under the non-zero rule.
    Path p;
    p.addCircle({0.f, -0.255f}, 0.235f);
    p.addCircle({-0.265f, 0.075f}, 0.235f);
    p.addCircle({0.265f, 0.075f}, 0.235f);
    // The leaves leave a gap in the middle: (0, 0.03) lies 0.285 from the top leaf's centre and
    // about 0.27 from the side ones, beyond their radius of 0.235. This small disc closes it.
    p.addCircle({0.f, 0.03f}, 0.13f);
    p.moveTo({0.045f, 0.05f})
        .cubicTo({0.05f, 0.3f}, {0.1f, 0.44f}, {0.2f, 0.5f})
        .lineTo({-0.2f, 0.5f})
        .cubicTo({-0.1f, 0.44f}, {-0.05f, 0.3f}, {-0.045f, 0.05f})
        .close();
    return p;
}

}  // namespace

const Path& SuitShape::unit(Suit suit) {
    // The suit's numeric value is the index, so this order must match the enum's. Built on the
    // first call; the returned references stay valid afterwards.
    static const std::array<Path, 4> shapes{makeSpade(), makeHeart(), makeClub(), makeDiamond()};
    return shapes[size_t(suit)];
}

Path SuitShape::at(Suit suit, Vec2 center, float size, bool flipped) {
    // A negative scale on both axes is a half turn, not a mirror image: at size 40 the spade's tip
    // moves from 20 above the centre to 20 below it.
    const float s = flipped ? -size : size;
    return unit(suit).transformed(pf::Transform2D::translate(center.x, center.y) *
                                  pf::Transform2D::scale(s, s));
}

bool SuitShape::fromName(std::string_view name, Suit& out) {
    const std::optional<Suit> s = model::suitFromName(name);
    // An unknown name leaves `out` untouched.
    if (s) out = *s;
    return s.has_value();
}

}  // namespace tf::art
