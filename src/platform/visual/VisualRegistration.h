// Registration of the visual component types: the camera and the particle systems.
#pragma once

namespace fh {

class Registry;

void registerVisualTypes(Registry& r);

}  // namespace fh
