// The forest's own meshes beside the basic solids: a birch's trunk and leafy crown, a dead trunk with
// bare branches, a fallen log, a grass clump, a fern and the blob shadow's disc. Each is appended as
// flat-shaded triangles in MeshFactory's vertex form (own colour, or a shade of the instance colour).
#pragma once

#include <vector>

#include "platform/render/MeshFactory.h"

namespace fh::scenery {

// Fit the unit box centred on the origin, as a shape's mesh must.
void birchTrunk(std::vector<MeshVertex>& out);  // white bark with dark marks, tapering a little
void leafyCrown(std::vector<MeshVertex>& out);  // a cluster of lumpy leaf masses
void deadTrunk(std::vector<MeshVertex>& out);   // a thin grey snag with a broken top and two bare limbs
void log(std::vector<MeshVertex>& out);         // lying along z, with pale cut ends

// Ground cover: standing on y = 0, one unit tall and about one across, normals leaning up so a blade
// is lit the same from either side.
void grassClump(std::vector<MeshVertex>& out);
void fern(std::vector<MeshVertex>& out);

// A disc of radius 0.5 on y = 0; its colour's red is how much of the shadow's darkness a point takes
// (1 in the middle, 0 at the rim).
void shadowDisc(std::vector<MeshVertex>& out);

}  // namespace fh::scenery
