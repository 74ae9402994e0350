// What a shot or an arrow left on an item, dealt with before the item is destroyed: bullet-hole
// decals go back to the shared pool, stuck arrows are loosened and drop to the floor.
#pragma once

namespace fh {

class GameObject;

void releasePooledAttachments(GameObject& item);

}  // namespace fh
