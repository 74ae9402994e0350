// The weapon shop's free-cash popup: an offer of `reward` cash for watching a rewarded video. Its
// pages: the offer, "no video ready", and the reward earned.
#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace fh {

class GameObject;
class MediationHandler;
class Text;

class FreeCash : public Component {
public:
    int reward = 500;
    GameObject* popupViewAddsConfirmation = nullptr;
    GameObject* popupRewardNotAvailble = nullptr;
    GameObject* popupGetReward = nullptr;
    Text* cash = nullptr;                   // the offered amount
    MediationHandler* ads_shows = nullptr;  // looked up each time the popup opens; may be absent

    // Shows a rewarded video when one is ready (its reward pays `reward` and shows the reward page),
    // else the not-available page.
    void btnViewAdd();
    void btnClosePopup();

    void onEnable() override;
    void onDestroy() override;

private:
    void showPage(GameObject* page);
    // The reward's way back to this popup: empty once the popup is destroyed.
    std::shared_ptr<FreeCash*> handle_ = std::make_shared<FreeCash*>(this);
};

}  // namespace fh
