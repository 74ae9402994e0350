// Mesh listing for development.
#include "shell/Test.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/visual/Shape.h"

namespace fh {

void Test::start() {
    Log::warning("hello");
    // Our meshes are the shapes below the object, named by their objects; they carry no blend
    // shapes, so each gives one line. No shapes give an empty line.
    std::string text;
    for (const Shape* shape : gameObject().getComponentsInChildren<Shape>())
        text += shape->gameObject().name() + "\n";
    Log::warning(text);
}

}  // namespace fh
