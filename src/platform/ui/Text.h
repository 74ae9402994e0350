// A line of UI text; scripts read and write it as its text.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/TextValue.h"

namespace fh {

class Text : public Component {
public:
    std::string text;
    int fontSize = 28;
    glm::vec4 color{1.f};
    // Drawn over a soft dark copy of itself a little down and right, so it reads over the world.
    bool shadow = false;
    enum class Align { Left, Center, Right } align = Align::Center;
};

// A Text field reads and writes its text.
template <>
struct FieldCodec<Text*> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string get(Text* const& t) { return t ? t->text : std::string("null"); }
    static bool set(Text*& t, std::string_view s) {
        if (!t) return false;
        t->text = std::string(s);
        return true;
    }
};

}  // namespace fh
