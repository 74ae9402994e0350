// Registration of the visual component types: the camera.
#pragma once

namespace fh {

class Registry;

void registerVisualTypes(Registry& r);

}  // namespace fh
