// The icons' geometry.
#include "platform/render/Icons.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UiRenderer.h"

namespace fh {

namespace {

constexpr float kPi = 3.14159265358979f;

// The palette the icons share, so a coin and a star are the same gold wherever they are.
const glm::vec4 kGold{1.f, 0.8f, 0.22f, 1.f};
const glm::vec4 kGoldDeep{0.78f, 0.48f, 0.08f, 1.f};
const glm::vec4 kGoldLight{1.f, 0.95f, 0.62f, 1.f};
const glm::vec4 kSteel{0.76f, 0.79f, 0.82f, 1.f};
const glm::vec4 kSteelDeep{0.42f, 0.45f, 0.5f, 1.f};
const glm::vec4 kIvory{0.98f, 0.96f, 0.9f, 1.f};
const glm::vec4 kInk{0.08f, 0.1f, 0.09f, 1.f};
const glm::vec4 kRed{0.92f, 0.22f, 0.22f, 1.f};
const glm::vec4 kBrass{0.93f, 0.72f, 0.3f, 1.f};
const glm::vec4 kCopper{0.82f, 0.46f, 0.26f, 1.f};
const glm::vec4 kCamo{0.36f, 0.44f, 0.26f, 1.f};
const glm::vec4 kMeat{0.74f, 0.24f, 0.2f, 1.f};
const glm::vec4 kMeatLight{0.9f, 0.45f, 0.36f, 1.f};

// One icon's drawing: unit coordinates (0..1, y down) mapped into the square.
class Pen {
public:
    // The drawing square takes the rectangle's shorter side and sits in its middle, so an icon is
    // never stretched: a 60 by 40 rectangle gives a side of 40 and an origin 10 in from the left
    // edge.
    Pen(UiRenderer& ui, const UiRect& r, glm::vec4 tint) : ui_(ui), tint_(tint) {
        side_ = std::min(r.size.x, r.size.y);
        origin_ = r.min + (r.size - glm::vec2(side_)) * 0.5f;
    }
    glm::vec2 at(float x, float y) const { return origin_ + glm::vec2(x, y) * side_; }
    float len(float u) const { return u * side_; }
    // The product is taken channel by channel, so a white tint leaves the palette as it is and the
    // tint's alpha fades each layer of the icon. `alpha` scales opacity alone.
    glm::vec4 ink(glm::vec4 c, float alpha = 1.f) const {
        return c * tint_ * glm::vec4(1.f, 1.f, 1.f, alpha);
    }

    // The last argument grows with the drawn radius and is held between 10 and 24: a radius of 25
    // gives 15, and one of 50 stops at 24.
    void disc(float x, float y, float r, glm::vec4 c, float a = 1.f) {
        ui_.disc(at(x, y), len(r), ink(c, a), std::clamp(static_cast<int>(len(r) * 0.6f), 10, 24));
    }
    void ellipse(float x, float y, float rx, float ry, glm::vec4 c, float a = 1.f) {
        ui_.ellipse(at(x, y), {len(rx), len(ry)}, ink(c, a), 14);
    }
    // Takes two opposite corners, not a corner and a size; the size is worked out here from their
    // difference.
    void box(float x0, float y0, float x1, float y1, float radius, glm::vec4 top, glm::vec4 bottom) {
        // Icons are small: their boxes' corners need no smoothing of their own.
        ui_.roundedRect({at(x0, y0), at(x1, y1) - at(x0, y0)}, len(radius), ink(top), ink(bottom), 0.f);
    }
    void tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 col) {
        ui_.triangle(at(a.x, a.y), at(b.x, b.y), at(c.x, c.y), ink(col));
    }
    void line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 c) {
        ui_.segment(at(a.x, a.y), at(b.x, b.y), len(thickness), ink(c));
    }
    void arc(float x, float y, float r, float thickness, float from, float to, glm::vec4 c) {
        ui_.arc(at(x, y), len(r), len(thickness), from, to, ink(c), 12);
    }
    void star(float x, float y, float r, glm::vec4 c, float a = 1.f) {
        ui_.star(at(x, y), len(r), ink(c, a));
    }

private:
    UiRenderer& ui_;
    glm::vec4 tint_;
    glm::vec2 origin_{0.f};
    float side_ = 0;
};

// Layers are painted back to front. The dark disc is larger and sits lower than the face: it ends
// at 0.99 against 0.92 at the bottom, while the tops nearly meet at 0.05 and 0.04, so the dark
// edge shows as thickness below.
void coin(Pen& p) {
    p.disc(0.5f, 0.52f, 0.47f, kGoldDeep);
    p.disc(0.5f, 0.48f, 0.44f, kGold);
    p.arc(0.5f, 0.48f, 0.32f, 0.05f, 0.f, 2.f * kPi, kGoldDeep);
    p.star(0.5f, 0.5f, 0.19f, kGoldDeep);
    p.ellipse(0.34f, 0.3f, 0.09f, 0.05f, kIvory, 0.6f);
}

void starFilled(Pen& p) {
    p.star(0.5f, 0.53f, 0.5f, kGoldDeep);
    p.star(0.5f, 0.53f, 0.4f, kGold);
    p.star(0.46f, 0.47f, 0.17f, kGoldLight, 0.7f);
}

// Centre and outer radius match the filled star's, so swapping one for the other in a row moves
// nothing.
void starEmpty(Pen& p) {
    p.star(0.5f, 0.53f, 0.5f, kInk, 0.45f);
    p.star(0.5f, 0.53f, 0.38f, {0.55f, 0.6f, 0.55f, 1.f}, 0.35f);
}

void padlock(Pen& p) {
    // The shackle, a half ring with its legs, behind the body.
    p.arc(0.5f, 0.38f, 0.2f, 0.1f, kPi, 2.f * kPi, kSteel);
    // The legs stand at 0.5 plus and minus the arc's radius of 0.2, with the arc's thickness. They
    // start just above its ends at 0.38 and run past the body's top at 0.45, so neither joint
    // shows a gap.
    p.line({0.3f, 0.37f}, {0.3f, 0.5f}, 0.1f, kSteel);
    p.line({0.7f, 0.37f}, {0.7f, 0.5f}, 0.1f, kSteel);
    p.box(0.14f, 0.45f, 0.86f, 0.95f, 0.1f, kGoldDeep, kGoldDeep);
    p.box(0.17f, 0.47f, 0.83f, 0.92f, 0.08f, kGold, kBrass);
    p.disc(0.5f, 0.64f, 0.07f, kInk, 0.8f);
    // `tri` has no alpha parameter, so the opacity is multiplied into the colour here to match the
    // 0.8 of the round part above.
    p.tri({0.46f, 0.66f}, {0.54f, 0.66f}, {0.5f, 0.82f}, kInk * glm::vec4(1.f, 1.f, 1.f, 0.8f));
}

void heart(Pen& p) {
    p.disc(0.31f, 0.38f, 0.22f, kRed);
    p.disc(0.69f, 0.38f, 0.22f, kRed);
    p.tri({0.1f, 0.45f}, {0.9f, 0.45f}, {0.5f, 0.9f}, kRed);
    // Fills the dip between the two lobes up to 0.2, just under their tops at 0.16, so the notch
    // stays shallow.
    p.tri({0.31f, 0.2f}, {0.69f, 0.2f}, {0.5f, 0.5f}, kRed);
    p.ellipse(0.28f, 0.32f, 0.08f, 0.06f, kIvory, 0.5f);
}

void ammunition(Pen& p) {
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 0.2, 0.5 and 0.8. With the widest box reaching 0.12 to either side,
        // the row spans 0.08 to 0.92 and leaves gaps of 0.06.
        const float x = 0.2f + 0.3f * static_cast<float>(i);
        // Drawn before the case, which starts at 0.4 and hides the ellipse's lower part, leaving
        // only a rounded tip.
        p.ellipse(x, 0.32f, 0.1f, 0.2f, kCopper);
        p.box(x - 0.11f, 0.4f, x + 0.11f, 0.95f, 0.03f, kBrass, kGoldDeep);
        p.box(x - 0.12f, 0.86f, x + 0.12f, 0.95f, 0.02f, kGoldDeep, kGoldDeep);
        p.line({x - 0.05f, 0.45f}, {x - 0.05f, 0.82f}, 0.03f, kGoldLight);
    }
}

void trailCamera(Pen& p) {
    p.box(0.14f, 0.1f, 0.86f, 0.94f, 0.12f, {0.5f, 0.58f, 0.36f, 1.f}, kCamo);
    // Inset by 0.06 on all four sides, so the first box remains visible as a lighter border.
    p.box(0.2f, 0.16f, 0.8f, 0.88f, 0.09f, kCamo, {0.26f, 0.32f, 0.18f, 1.f});
    p.disc(0.5f, 0.42f, 0.2f, kInk);
    p.arc(0.5f, 0.42f, 0.15f, 0.04f, 0.f, 2.f * kPi, kSteelDeep);
    p.disc(0.5f, 0.42f, 0.08f, {0.3f, 0.48f, 0.65f, 1.f});
    p.disc(0.46f, 0.38f, 0.03f, kIvory, 0.8f);
    p.box(0.3f, 0.7f, 0.7f, 0.8f, 0.04f, kInk, kInk);
    p.disc(0.72f, 0.22f, 0.04f, kRed);
}

void meatBait(Pen& p) {
    // The bone comes first because the meat painted later must cover its upper end; only the lower
    // end with its two knobs sticks out.
    p.line({0.56f, 0.56f}, {0.8f, 0.8f}, 0.12f, kIvory);
    p.disc(0.86f, 0.76f, 0.075f, kIvory);
    p.disc(0.76f, 0.86f, 0.075f, kIvory);
    p.ellipse(0.42f, 0.42f, 0.32f, 0.27f, kMeat);
    p.ellipse(0.36f, 0.36f, 0.18f, 0.13f, kMeatLight);
    p.ellipse(0.3f, 0.3f, 0.06f, 0.04f, kIvory, 0.5f);
}

void trap(Pen& p) {
    // An open jaw trap from the side: the toothed jaws a half ring over the base bar, the springs at
    // its ends, the pan in the middle.
    const glm::vec2 c(0.5f, 0.76f);
    p.arc(c.x, c.y, 0.36f, 0.08f, kPi, 2.f * kPi, kSteel);
    // With y pointing down, angles from pi to two pi have a negative sine and so point upwards,
    // which puts the teeth on the same upper half as the jaws.
    auto d = [](float t) { return glm::vec2(std::cos(t), std::sin(t)); };
    for (int i = 0; i < 7; ++i) {
        // Each tooth sits in the middle of one of seven equal slices of the half turn: the first
        // at about 193 degrees, the last at about 347. `w` is half the base's width in radians,
        // and the tip points inwards at radius 0.2.
        const float a = kPi + kPi * (static_cast<float>(i) + 0.5f) / 7.f, w = 0.2f;
        p.tri(c + d(a - w) * 0.33f, c + d(a + w) * 0.33f, c + d(a) * 0.2f, kSteel);
    }
    // Painted over the jaws so that the bar, from 0.74 to 0.86, covers their ends at 0.76.
    p.box(0.06f, 0.74f, 0.94f, 0.86f, 0.04f, kSteel, kSteelDeep);
    p.disc(0.1f, 0.8f, 0.08f, kSteelDeep);
    p.disc(0.9f, 0.8f, 0.08f, kSteelDeep);
    p.box(0.38f, 0.66f, 0.62f, 0.75f, 0.03f, kBrass, kGoldDeep);
}

void pause(Pen& p) {
    p.box(0.2f, 0.14f, 0.42f, 0.86f, 0.06f, kIvory, kIvory);
    p.box(0.58f, 0.14f, 0.8f, 0.86f, 0.06f, kIvory, kIvory);
}

void cog(Pen& p) {
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 0.25f * static_cast<float>(i);
        const glm::vec2 d(std::cos(a), std::sin(a));
        // Teeth start at 0.26, well inside the hub's radius of 0.35, so the hub painted next hides
        // their inner ends, and they stop at 0.47 to stay within the square.
        p.line(glm::vec2(0.5f) + d * 0.26f, glm::vec2(0.5f) + d * 0.47f, 0.17f, kIvory);
    }
    p.disc(0.5f, 0.5f, 0.35f, kIvory);
    p.disc(0.5f, 0.5f, 0.14f, kInk, 0.7f);
}

void back(Pen& p) {
    p.tri({0.1f, 0.5f}, {0.48f, 0.16f}, {0.48f, 0.84f}, kIvory);
    // The shaft starts at 0.42, left of the head's base at 0.48, so its rounded left corners are
    // hidden inside the head.
    p.box(0.42f, 0.39f, 0.9f, 0.61f, 0.05f, kIvory, kIvory);
}

void play(Pen& p) {
    p.tri({0.28f, 0.14f}, {0.86f, 0.5f}, {0.28f, 0.86f}, kIvory);
}

void chevron(Pen& p, bool right) {
    // The left values mirror the right ones about 0.5: 0.32 is 1 less 0.68, and 0.64 is 1 less
    // 0.36.
    const float tip = right ? 0.68f : 0.32f, tail = right ? 0.36f : 0.64f;
    p.line({tail, 0.16f}, {tip, 0.5f}, 0.17f, kIvory);
    p.line({tip, 0.5f}, {tail, 0.84f}, 0.17f, kIvory);
    // The radius is half the strokes' thickness, which rounds off the corner where the two strokes
    // meet.
    p.disc(tip, 0.5f, 0.085f, kIvory);
}

}  // namespace

void drawIcon(UiRenderer& ui, Icon icon, const UiRect& r, glm::vec4 tint) {
    // Leaving early here also guarantees the pen a square with a positive side.
    if (tint.a <= 0.f || r.size.x <= 0.f || r.size.y <= 0.f) return;
    Pen p(ui, r, tint);
    // There is no default case, so an icon added to the enum draws nothing until it gets a case
    // here.
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Cash:
            coin(p);
            break;
        case Icon::StarFilled:
            starFilled(p);
            break;
        case Icon::StarEmpty:
            starEmpty(p);
            break;
        case Icon::Padlock:
            padlock(p);
            break;
        case Icon::Health:
            heart(p);
            break;
        case Icon::Ammo:
            ammunition(p);
            break;
        case Icon::TrailCamera:
            trailCamera(p);
            break;
        case Icon::MeatBait:
            meatBait(p);
            break;
        case Icon::Trap:
            trap(p);
            break;
        case Icon::Pause:
            pause(p);
            break;
        case Icon::Settings:
            cog(p);
            break;
        case Icon::Back:
            back(p);
            break;
        case Icon::Play:
            play(p);
            break;
        case Icon::Previous:
            chevron(p, false);
            break;
        case Icon::Next:
            chevron(p, true);
            break;
    }
}

}  // namespace fh
