// An item the player can take with the use action: its object is tagged "Usable" and one of its
// components implements this.
#pragma once

namespace fh {

class GameObject;

class UsableItem {
public:
    virtual ~UsableItem() = default;
    virtual void PickUpItem(GameObject& user) = 0;
};

}  // namespace fh
