// The weapon shop panel of the main menu: one display per gun (name, picture, stats, price, buy and
// play), the browse arrows, the cash line and the shop's three popups, laid out below the top banner
// strip and above a bottom banner.
#include "scenes/WeaponShopPanel.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/App.h"
#include "progress/FreeCash.h"
#include "progress/WeaponSelection.h"
#include "progress/WeaponStatus.h"
#include "scenes/HuntBuilders.h"
#include "scenes/UiBuilder.h"

namespace fh {

namespace {

// Turns the guns file into the shop's screen and hands the parts that change to the
// WeaponSelection component. buildWeaponShopPanel adds that component before any button, because
// the buttons are wired to it, then lays out the header, one display per gun and finally the
// popups. The displays lie over one another in the same area, and each has a WeaponStatus holding
// the gun's data and the objects that depend on ownership. StatScale is worked out once over all
// guns so that the bars can be compared between displays. checkWeaponShopData runs the same load
// on its own, so the scene can be refused before anything is built.
constexpr float kBottomStrip = 100.f;  // a small banner at the bottom of a 1280x720 screen
const glm::vec4 kGunColor{0.82f, 0.84f, 0.86f, 1.f};

// Formats with a fixed number of decimals, so 0.5 with two places gives "0.50". Text longer than
// the buffer is cut off by snprintf and does not run past its end.
std::string decimals(float v, int places) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", places, static_cast<double>(v));
    return buf;
}

// Every shop button clicks (when sound is on) before it acts.
Button& shopButton(App& app, GameObject& parent, WeaponSelection& shop, const std::string& name,
                   const std::string& label, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    Button& b = ui::button(app, parent, name, label, anchor, offset, size);
    // Wired here, before the button is returned, so that the handlers callers add come after the
    // sound.
    b.wire(shop, "sounds");
    return b;
}

// The largest value of each stat over all guns, so that each bar reads against the best gun.
struct StatScale {
    // Starting at 1 keeps the divisions in gunDisplay from dividing by zero, even when a stat is 0
    // for all guns. It also means that a stat whose best value is under 1 never fills its bar.
    float damage = 1, rate = 1, magazine = 1, range = 1, zoom = 1;
    explicit StatScale(const std::vector<Weapon>& guns) {
        for (const Weapon& w : guns) {
            damage = std::max(damage, w.damage);
            rate = std::max(rate, rateOf(w));
            magazine = std::max(magazine, static_cast<float>(w.magazineSize));
            range = std::max(range, w.range);
            zoom = std::max(zoom, zoomOf(w));
        }
    }
    // Shots per second, so that faster guns score higher: an interval of 0.5 gives 2. The floor of
    // 0.01 limits the result to 100 and covers an interval of zero.
    static float rateOf(const Weapon& w) { return 1.f / std::max(w.fireInterval, 0.01f); }
    // Magnification against the unzoomed view.
    static float zoomOf(const Weapon& w) { return WeaponSet::kNormalFov / std::max(w.zoomFov, 1.f); }
};

void statRow(App& app, GameObject& parent, int row, const std::string& name, const std::string& value,
             float fill) {
    // Rows are 48 apart and 40 high: the first starts at 20 and the fifth at 212, ending at 252
    // within the 260 high stats element. A sixth would not fit.
    const glm::vec2 at{0.f, 20.f + 48.f * static_cast<float>(row)};
    Text& label = ui::text(app, parent, name + "Label", name, {0.f, 0.f}, at, {170.f, 40.f}, ui::type::body);
    label.align = Text::Align::Left;
    // ui::bar stores its fill image here, so the fill amount can be set only after that call.
    Image* bar = nullptr;
    // The 11 centres an 18 high bar in the 40 high row.
    ui::bar(app, parent, name + "Bar", {0.f, 0.f}, at + glm::vec2(175.f, 11.f), {170.f, 18.f},
            ui::palette::meter, &bar);
    bar->setFillAmount(fill);
    Text& number = ui::text(app, parent, name, value, {0.f, 0.f}, at + glm::vec2(355.f, 0.f), {150.f, 40.f},
                            ui::type::body);
    number.align = Text::Align::Left;
}

// One gun's display: everything a player needs to choose it.
GameObject& gunDisplay(App& app, GameObject& parent, WeaponSelection& shop, Component& menu, const Weapon& w,
                       int count, const StatScale& scale) {
    // Stretched over the shared parent like the other displays, so the id in the name tells them
    // apart in the object tree.
    GameObject& d = app.createObject("Gun" + std::to_string(w.id), &parent);
    d.addComponent<RectTransform>().stretch();
    auto& status = d.addComponent<WeaponStatus>();
    status.gunID = w.id;
    status.gunPrice = w.price;
    status.gunName = w.name;

    // The board the gun is shown on, the same panel as a dialog's.
    ui::board(ui::element(app, d, "Board", {0.5f, 0.f}, {0.f, 76.f}, {1010.f, 264.f}), 0.9f);
    ui::text(app, d, "Name", w.name, {0.5f, 0.f}, {0.f, 0.f}, {600.f, 50.f}, ui::type::title);
    // Ids count from 0 and the player sees them from 1: id 0 of 5 guns reads "1 / 5".
    ui::text(app, d, "Number", std::to_string(w.id + 1) + " / " + std::to_string(count), {0.5f, 0.f},
             {0.f, 44.f}, {200.f, 28.f}, ui::type::body)
        .color = ui::palette::muted;

    // The gun lies in a sunken tray, lit from above.
    auto& tray = ui::element(app, d, "Tray", {0.f, 0.f}, {0.f, 96.f}, {480.f, 168.f}).addComponent<Image>();
    tray.color = ui::palette::well;
    // Lighter than the palette's well, so the board shows through the tray.
    tray.color.a = 0.35f;
    tray.surface = Surface::Inset;
    // Inset in the tray by 10 at the sides and 14 above and below; if the tray is moved or
    // resized, this has to follow.
    GameObject& picture = ui::element(app, d, "Picture", {0.f, 0.f}, {10.f, 110.f}, {460.f, 140.f});
    auto& img = picture.addComponent<Image>();
    img.sprite = "Gun:" + w.kind;
    img.shape = SpriteShape::Gun;
    img.gun = w.silhouette;
    img.color = kGunColor;

    // Takes the right half of the 1000 wide display, 20 clear of the tray, which ends at 480.
    GameObject& stats = ui::element(app, d, "Stats", {1.f, 0.f}, {0.f, 60.f}, {500.f, 260.f});
    statRow(app, stats, 0, "Damage", decimals(w.damage, 0), w.damage / scale.damage);
    // The text gives the interval but the bar shows the rate, so a shorter interval makes a longer
    // bar: 0.5 s against a best of 0.25 s is 2 / 4, half full.
    statRow(app, stats, 1, "Fire interval", decimals(w.fireInterval, 2) + " s",
            StatScale::rateOf(w) / scale.rate);
    // The text adds the spare ammunition after the plus sign; the bar compares the magazine alone.
    statRow(app, stats, 2, "Magazine", std::to_string(w.magazineSize) + " + " + std::to_string(w.ammo),
            static_cast<float>(w.magazineSize) / scale.magazine);
    statRow(app, stats, 3, "Range", decimals(w.range, 0) + " m", w.range / scale.range);
    statRow(app, stats, 4, "Zoom", decimals(StatScale::zoomOf(w), 1) + "x",
            StatScale::zoomOf(w) / scale.zoom);

    // The not-owned set: a padlock and the price, and the buy button; the owned set: play.
    GameObject& price = ui::element(app, d, "PricePanel", {0.5f, 1.f}, {-170.f, -10.f}, {280.f, 72.f});
    auto& well = price.addComponent<Image>();
    well.color = ui::palette::well;
    well.surface = Surface::Inset;
    GameObject& lock = ui::element(app, price, "Padlock", {0.f, 0.5f}, {10.f, 0.f}, {52.f, 52.f});
    auto& padlock = lock.addComponent<Image>();
    padlock.sprite = "Padlock";
    padlock.shape = SpriteShape::Padlock;
    padlock.icon = Icon::Padlock;
    // From the left of the 280 wide panel, the padlock covers 10 to 62, the coin 90 to 130 and the
    // price 136 to 266. A longer price needs a wider panel or a smaller coin.
    ui::icon(app, price, "Coin", Icon::Cash, {1.f, 0.5f}, {-150.f, 0.f}, {40.f, 40.f});
    Text& priceText = ui::text(app, price, "Price", std::to_string(w.price), {1.f, 0.5f}, {-14.f, 0.f},
                               {130.f, 60.f}, ui::type::heading);
    priceText.align = Text::Align::Right;
    priceText.color = ui::palette::gold;
    status.pricePanel = &price;
    Button& buy =
        ui::primary(shopButton(app, d, shop, "Buy", "Buy", {0.5f, 1.f}, {150.f, -10.f}, {260.f, 72.f}));
    buy.wire(shop, "OnClickBuy");
    status.buyBtn = &buy.gameObject();
    // Play is centred and overlaps both the price panel and the buy button, so the two sets must
    // not show together. WeaponStatus keeps a pointer to each of the three objects for switching
    // them.
    Button& play =
        ui::primary(shopButton(app, d, shop, "Play", "Play", {0.5f, 1.f}, {0.f, -10.f}, {300.f, 72.f}));
    ui::withIcon(app, play, Icon::Play);
    // Starting the hunt is the menu's business, so this handler goes to the menu, though the click
    // sound still comes from the shop.
    play.wire(menu, "OnClickGunSelectionPlay");
    status.playBtn = &play.gameObject();

    // The arrows go round: past the last gun is the first.
    const int prev = (w.id + count - 1) % count, next = (w.id + 1) % count;
    // Adding the count before taking the remainder keeps it from going negative: with 5 guns, id 0
    // leads back to (0 + 5 - 1) % 5 = 4, and id 4 leads on to 0. This relies on ids running from 0
    // without gaps. The arrows hang outside the display, from 120 to 30 beyond its edge, in the
    // 140 wide margin of a 1280 wide screen.
    ui::iconOnly(shopButton(app, d, shop, "Previous", "<", {0.f, 0.f}, {-120.f, 140.f}, {90.f, 110.f}),
                 Icon::Previous)
        .wire(shop, "OnClickGunButton", {std::to_string(prev)});
    ui::iconOnly(shopButton(app, d, shop, "Next", ">", {1.f, 0.f}, {120.f, 140.f}, {90.f, 110.f}), Icon::Next)
        .wire(shop, "OnClickGunButton", {std::to_string(next)});
    return d;
}

// `y` is measured from the top of the parent; the width of 560 leaves 30 at either side of a 620
// wide popup.
Text& message(App& app, GameObject& box, const std::string& name, const std::string& value, float y,
              float height = 90.f) {
    return ui::text(app, box, name, value, {0.5f, 0.f}, {0.f, y}, {560.f, height}, ui::type::body);
}

// The three popups sit on a canvas of their own above the menu: the menu's main canvas group is made
// non-interactive while one shows, and anything below it would be too.
void buildPopups(App& app, WeaponSelection& shop, glm::vec2 referenceSize, int reward) {
    // Built with the menu canvas's reference size so that sizes given in pixels come out at the
    // same scale on both.
    GameObject& layer = ui::canvas(app, "WeaponShopPopups", referenceSize);
    layer.getComponent<Canvas>()->sortOrder = 1;
    const glm::vec2 anchor{0.5f, 0.5f}, offset{0.f, 0.f}, size{620.f, 380.f};

    GameObject& buy = ui::dialog(app, layer, "BuyPopup", "Buy this gun?", anchor, offset, size);
    GameObject& buyBox = *buy.child("Box");
    // Filled with the gun's name and price each time the popup opens.
    shop.buyMessage = &message(app, buyBox, "Message", "", 96.f, 150.f);
    ui::primary(shopButton(app, buyBox, shop, "Yes", "Yes", {0.5f, 1.f}, {-140.f, -40.f}, {220.f, 72.f}))
        .wire(shop, "OnClickYes");
    shopButton(app, buyBox, shop, "No", "No", {0.5f, 1.f}, {140.f, -40.f}, {220.f, 72.f})
        .wire(shop, "OnClickNo");
    // This is the shade returned by ui::dialog, not the box, so activating it brings up the whole
    // popup.
    shop.gunBuyPopUp = &buy;

    GameObject& poor = ui::dialog(app, layer, "NotEnoughCashPopup", "Not enough cash", anchor, offset, size);
    GameObject& poorBox = *poor.child("Box");
    shop.notEnoughCashMessage = &message(app, poorBox, "Message", "", 96.f, 150.f);
    shopButton(app, poorBox, shop, "OK", "OK", {0.5f, 1.f}, {-140.f, -40.f}, {220.f, 72.f})
        .wire(shop, "OnClickNotEnoughCashOK");
    Button& toFree = ui::primary(
        shopButton(app, poorBox, shop, "FreeCash", "Free cash", {0.5f, 1.f}, {140.f, -40.f}, {220.f, 72.f}));
    ui::withIcon(app, toFree, Icon::Cash);
    // Two handlers on one button: the one behind OK, then the one behind the shop's own "+ Free"
    // button. They must stay in this order, so that this popup is dealt with before the offer is
    // opened.
    toFree.wire(shop, "OnClickNotEnoughCashOK");
    toFree.wire(shop, "OnClickFreeCash");
    shop.notEnoughCash = &poor;

    GameObject& free = ui::dialog(app, layer, "FreeCashPopup", "Free cash", anchor, offset, size);
    // The component sits on the popup's shade, the object that shop.freeCash points to.
    auto& offer = free.addComponent<FreeCash>();
    offer.reward = reward;
    GameObject& freeBox = *free.child("Box");
    // Each page is stretched over the same box, under the shared title. None is hidden here;
    // FreeCash gets a pointer to each of the three so that it can choose between them.
    auto page = [&](const std::string& name) -> GameObject& {
        GameObject& p = app.createObject(name, &freeBox);
        p.addComponent<RectTransform>().stretch();
        return p;
    };
    GameObject& ask = page("Offer");
    message(app, ask, "Message", "Watch a short video to earn", 90.f);
    // Set 24 right of the centre to balance the coin at its left.
    offer.cash = &ui::text(app, ask, "Cash", std::to_string(reward), {0.5f, 0.f}, {24.f, 170.f},
                           {300.f, 60.f}, ui::type::title);
    offer.cash->color = ui::palette::gold;
    ui::icon(app, ask, "Coin", Icon::Cash, {0.5f, 0.f}, {-110.f, 176.f}, {48.f, 48.f});
    Button& watch = ui::primary(
        shopButton(app, ask, shop, "Watch", "Watch", {0.5f, 1.f}, {-140.f, -40.f}, {220.f, 72.f}));
    ui::withIcon(app, watch, Icon::Play);
    // The offer's buttons click through the shop but act on FreeCash.
    watch.wire(offer, "btnViewAdd");
    shopButton(app, ask, shop, "Close", "Close", {0.5f, 1.f}, {140.f, -40.f}, {220.f, 72.f})
        .wire(offer, "btnClosePopup");
    offer.popupViewAddsConfirmation = &ask;

    GameObject& none = page("NotAvailable");
    message(app, none, "Message", "No video is ready just now. Try again in a moment.", 110.f);
    shopButton(app, none, shop, "OK", "OK", {0.5f, 1.f}, {0.f, -40.f}, {220.f, 72.f})
        .wire(offer, "btnClosePopup");
    offer.popupRewardNotAvailble = &none;

    GameObject& got = page("Reward");
    // The amount is written into the text once, at build time, so a later change to offer.reward
    // would not show here.
    message(app, got, "Message", "Thanks for watching! Your cash grew by " + std::to_string(reward) + ".",
            110.f);
    shopButton(app, got, shop, "OK", "OK", {0.5f, 1.f}, {0.f, -40.f}, {220.f, 72.f})
        .wire(offer, "btnClosePopup");
    offer.popupGetReward = &got;
    shop.freeCash = &free;
}

}  // namespace

// The guns read here are thrown away; only whether the file loaded matters, and
// buildWeaponShopPanel reads it again.
bool checkWeaponShopData(App& app) {
    GunsFile guns;
    return loadGuns(app, guns);
}

void buildWeaponShopPanel(App& app, GameObject& panel, Component& menu, CanvasGroup& mainCanvas) {
    GunsFile file;
    if (!loadGuns(app, file)) return;  // checkWeaponShopData has refused the scene already
    // Has to exist before the first shopButton call, which wires the click sound to it.
    auto& shop = panel.addComponent<WeaponSelection>();
    shop.mainCanvas = &mainCanvas;

    ui::text(app, panel, "Title", "Weapon Shop", {0.5f, 0.f}, {0.f, ui::kTopStrip}, {600.f, 56.f},
             ui::type::title);
    ui::withIcon(
        app, shopButton(app, panel, shop, "Back", "Back", {0.f, 0.f}, {30.f, ui::kTopStrip}, {180.f, 64.f}),
        Icon::Back)
        .wire(menu, "OnClickGunSelectionBack");
    // The player's cash in a well: the coin, then the amount.
    GameObject& purse =
        ui::element(app, panel, "Purse", {1.f, 0.f}, {-222.f, ui::kTopStrip + 4.f}, {196.f, 56.f});
    // The well ends 222 from the panel's right edge, 12 clear of the free cash button, whose left
    // edge is at 210.
    auto& purseWell = purse.addComponent<Image>();
    purseWell.color = ui::palette::well;
    purseWell.surface = Surface::Inset;
    ui::icon(app, purse, "Coin", Icon::Cash, {0.f, 0.5f}, {8.f, 0.f}, {40.f, 40.f});
    // A child of the panel and not of the purse, yet placed to match it: its left edge, 370 from
    // the right, is where the coin ends, and its right edge is 8 inside the well. Moving the purse
    // means moving this too. The "0" stands until the shop writes the balance through this
    // pointer.
    shop.totalCash = &ui::text(app, panel, "Cash", "0", {1.f, 0.f}, {-230.f, ui::kTopStrip}, {140.f, 64.f},
                               ui::type::heading);
    shop.totalCash->align = Text::Align::Right;
    shop.totalCash->color = ui::palette::gold;
    ui::withIcon(
        app,
        shopButton(app, panel, shop, "FreeCash", "+ Free", {1.f, 0.f}, {-30.f, ui::kTopStrip}, {180.f, 64.f}),
        Icon::Cash)
        .wire(shop, "OnClickFreeCash");

    // Fills the height between the header and the bottom strip: 720 - 100 - 100 - 74 = 446, from
    // 174 down to 620. The price and buttons are anchored to its foot, so a smaller height pushes
    // them up towards the gun's board.
    GameObject& displays = ui::element(app, panel, "Guns", {0.5f, 0.f}, {0.f, ui::kTopStrip + 74.f},
                                       {1000.f, 720.f - ui::kTopStrip - kBottomStrip - 74.f});
    // Needs the complete list, so it comes before the first display is made.
    const StatScale scale(file.guns);
    // The displays are added in the file's order, while their arrows are worked out from ids, so
    // the two should agree.
    for (const Weapon& w : file.guns)
        shop.guns.push_back(
            &gunDisplay(app, displays, shop, menu, w, static_cast<int>(file.guns.size()), scale));

    // Without a canvas above the panel, the popups fall back to the same 1280x720 that ui::canvas
    // uses by default.
    const Canvas* canvas = panel.getComponentInParent<Canvas>();
    buildPopups(app, shop, canvas ? canvas->referenceSize : glm::vec2(1280.f, 720.f), file.freeCashReward);
}

}  // namespace fh
