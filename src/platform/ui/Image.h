// A UI picture, whole or as a bar cut at its fill; scripts read and write it as its fill.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/TextValue.h"
#include "platform/visual/Texture.h"

namespace fh {

// What the renderer draws for an image without a picture of its own: a plain rectangle, the chosen one
// of a row (brighter, framed), a gun's silhouette, a crosshair, a star, a disc, a padlock or the
// pick-up hand.
enum class SpriteShape { Rectangle, Selected, Gun, Crosshair, Star, Disc, Padlock, PickUpHand };
// The gun silhouettes a Gun shape draws.
enum class GunSilhouette { Rifle, Shotgun, Carbine, Marksman };
// How a plain rectangle or the chosen one of a row is finished: flat, a whole-screen backdrop (a
// vertical gradient, opaque where its colour is), a dialog's panel (rounded, with a shadow, a border
// and a gradient), a button's face (rounded, raised on a darker lip, answering the pointer), the dim
// shade behind a dialog, a sunken well (a bar's or a price's ground), or a pill (a bar's fill).
enum class Surface { Flat, Backdrop, Panel, Button, Shade, Inset, Pill };
// A picture the renderer draws from geometry of its own, centred in the image's rect, in its own
// colours tinted by the image's colour. The builder says which; the renderer never guesses it.
enum class Icon {
    None,
    Cash,
    StarFilled,
    StarEmpty,
    Padlock,
    Health,
    Ammo,
    TrailCamera,
    MeatBait,
    Trap,
    Pause,
    Settings,
    Back,
    Play,
    Previous,
    Next
};

class Image : public Component {
public:
    std::string sprite;  // the picture's name, for scripts and the HUD; the renderer draws `shape`
    SpriteShape shape = SpriteShape::Rectangle;
    GunSilhouette gun = GunSilhouette::Rifle;  // for a Gun shape
    std::shared_ptr<const Texture> texture;    // a picture of its own (a download); wins over `sprite`
    glm::vec4 color{1.f};
    Surface surface = Surface::Flat;
    Icon icon = Icon::None;  // drawn over the surface
    bool filled = false;     // drawn as a bar cut at fillAmount
    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = f < 0.f ? 0.f : (f > 1.f ? 1.f : f); }

private:
    float fill_ = 1.f;
};

// An Image field reads and writes its fill.
template <>
struct FieldCodec<Image*> {
    static constexpr FieldKind kind = FieldKind::Image;
    static std::string get(Image* const& i) {
        return i ? formatNumber(i->fillAmount()) : std::string("null");
    }
    static bool set(Image*& i, std::string_view s) {
        auto d = parseNumber(s);
        if (!i || !d) return false;
        i->setFillAmount(static_cast<float>(*d));
        return true;
    }
};

}  // namespace fh
