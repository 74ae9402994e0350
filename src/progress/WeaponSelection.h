// The weapon shop: one gun shown at a time, browsed with its arrows, bought with cash through a
// confirmation popup, and the first-play grant (starting gun, first level, starting cash) the first
// time the shop opens on a device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Listeners.h"

namespace fh {

class CanvasGroup;
class GameObject;
class Text;
class WeaponStatus;

class WeaponSelection : public Component {
public:
    std::vector<GameObject*> guns;  // one display per gun, indexed by gun id; each has a WeaponStatus
    Text* totalCash = nullptr;
    WeaponStatus* selectedWeapon = nullptr;
    CanvasGroup* mainCanvas = nullptr;  // non-interactive while a shop popup is open
    GameObject* gunBuyPopUp = nullptr;
    GameObject* notEnoughCash = nullptr;
    GameObject* freeCash = nullptr;        // the free-cash popup (carries a FreeCash)
    Text* buyMessage = nullptr;            // the purchase popup's line: which gun, for how much
    Text* notEnoughCashMessage = nullptr;  // the not-enough-cash popup's line: how much is missing
    std::string clicksound = "click";

    static inline WeaponSelection* instance = nullptr;

    static constexpr int kStartingCash = 10000;

    void OnClickGunButton(int gunIndex);
    void OnClickBuy();
    void OnClickYes();
    void OnClickNo();
    void OnClickNotEnoughCashOK();
    void OnClickFreeCash();
    void ShowRewardedAd();
    // The click sound, when the "Sounds" preference is "True".
    void sounds();

    // The popups' lines for the shown gun: its name and price; the price, the cash and the difference.
    static std::string buyText(const std::string& gun, int price);
    static std::string shortfallText(const std::string& gun, int price, int cash);

    // A shop popup opens or closes over the main canvas.
    void blockMainCanvas(bool blocked);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void showCash();
    Subscription cashShown_;
    void show(int gunIndex);
    void showNotEnoughCash(int cash);
    // A stored selected gun outside the guns is shown as the nearest one, with a warning.
    int shownIndex(int stored) const;
    std::uint64_t lastPurchaseFrame_ = 0;
    bool purchased_ = false;
};

}  // namespace fh
