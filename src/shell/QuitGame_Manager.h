// The promotion tiles of the exit popup: one tile, picked at random, shows each time the popup shows.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fh {

class GameObject;

class QuitGame_Manager : public Component {
public:
    std::vector<GameObject*> Games;

    void onEnable() override;
    // A tile's button passes its address.
    void OpenLink(std::string url);
};

}  // namespace fh
