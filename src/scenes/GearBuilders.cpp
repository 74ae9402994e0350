// Builders of the hunting gear.
#include "scenes/GearBuilders.h"

#include <cmath>
#include <functional>
#include <map>

#include "gear/Bait.h"
#include "gear/CameraDrop.h"
#include "gear/CameraPickup.h"
#include "gear/CameraPositionIndicator.h"
#include "gear/DropMeat.h"
#include "gear/DropTrap.h"
#include "gear/EdgeClimbTriggerActivate.h"
#include "gear/EnablerScript.h"
#include "gear/GearKeys.h"
#include "gear/PickupMeat.h"
#include "gear/TrailCameraScreen.h"
#include "gear/TrapSetUp.h"
#include "gear/pickupTrap.h"
#include "level/Game_UI_Main.h"
#include "platform/core/ActionList.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/visual/BlobShadow.h"
#include "platform/visual/Camera.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/Shape.h"
#include "scenes/HuntBuilders.h"
#include "scenes/TouchAreasBuilder.h"
#include "scenes/UiBuilder.h"

namespace fh {

namespace {

const glm::vec4 kMarkerRed{0.95f, 0.15f, 0.1f, 1.f};
// The input key the on-screen triggers hold, which the touch bindings give the fire action.
constexpr const char* kTouchFireKey = "TouchFire";

BoxCollider& triggerBox(GameObject& o, const ItemTrigger& trigger) {
    auto& box = o.addComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize(trigger.size);
    box.setCenter(trigger.offset);
    return box;
}

// Items are triggers on the volume layer: the use action's ray finds them, shots and creatures pass.
GameObject& itemObject(App& app, GameObject* parent, const std::string& name, const ItemTrigger& trigger) {
    GameObject& o = app.createObject(name, parent);
    o.setLayer(HuntLayer::Volume);
    o.setTag("Usable");
    triggerBox(o, trigger);
    return o;
}

template <class T>
T& sounds(T& item, const ItemSounds& clips) {
    item.pickupSound = clips.pickUp;
    item.fullSound = clips.full;
    return item;
}

// A trail camera. The item lies turned x = -90 (as the camera's model was made): its children undo
// that, so the model stands upright and the view (the first child) looks out level with the ground,
// tipped a little down, away from the player who set it.
GameObject& makeCamera(App& app, GameObject* parent, const std::string& name, const ItemLooks& looks,
                       bool onPost) {
    GameObject& o = itemObject(app, parent, name, looks.cameraTrigger);
    const glm::quat upright = quatFromEuler({90.f, 0.f, 0.f}) * quatFromEuler({0.f, -90.f, 0.f});
    GameObject& view = app.createObject("View", &o);
    view.transform.setLocalRotation(upright * quatFromEuler({8.f, 0.f, 0.f}));
    view.transform.setLocalPosition(upright * glm::vec3(0.f, 0.05f, 0.1f));
    auto& cam = view.addComponent<Camera>();
    cam.depth = 1;
    cam.fieldOfView = 70;
    cam.nightVision = true;
    view.setActive(false);
    GameObject& model = app.createObject("Model", &o);
    model.transform.setLocalRotation(upright);
    addItemShapes(model, looks.camera);
    if (onPost) addItemShapes(model, looks.cameraPost);
    sounds(o.addComponent<CameraPickup>(), looks.cameraSounds);
    return o;
}

GameObject& makeMeatItem(App& app, GameObject* parent, const std::string& name, const ItemLooks& looks) {
    GameObject& o = itemObject(app, parent, name, looks.meatTrigger);
    addItemShapes(o, looks.meat);
    sounds(o.addComponent<PickupMeat>(), looks.meatSounds);
    return o;
}

GameObject& makeTrapItem(App& app, GameObject* parent, const std::string& name, int trapToAdd,
                         const ItemLooks& looks) {
    GameObject& o = itemObject(app, parent, name, looks.trapTrigger);
    addItemShapes(o, looks.trap);
    sounds(o.addComponent<pickupTrap>(), looks.trapSounds).TrapToAdd = trapToAdd;
    return o;
}

// Set-down meat: bait, and gone ten seconds after it is set down.
GameObject& makeSetMeat(App& app, GameObject* parent, const ItemLooks& looks) {
    GameObject& o = app.createObject("SetMeat", parent);
    addItemShapes(o, looks.setMeat);
    o.addComponent<BlobShadow>().radius = 0.4f;
    o.addComponent<Bait>();
    return o;
}

// A set trap: open jaws round a trigger tagged "trap" (the shipped one reaches up to a creature's
// belly).
GameObject& makeSetTrap(App& app, GameObject* parent, const ItemLooks& looks) {
    GameObject& o = app.createObject("SetTrap", parent);
    o.setTag("trap");
    triggerBox(o, looks.setTrapTrigger);
    addItemShapes(o, looks.setTrap);
    o.addComponent<BlobShadow>().radius = 0.6f;
    o.addComponent<TrapSetUp>();
    return o;
}

// Searches depth first, starting with the root itself, and returns the first match, so of two
// objects with the same name only the earlier can be reached. It does not look at whether an
// object is active, which it must not do, as levels are inactive while they are built. Returns
// null when nothing matches.
GameObject* findNamed(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (GameObject* c : root.children())
        if (GameObject* f = findNamed(*c, name)) return f;
    return nullptr;
}

// Keeps the order of the file. An action whose target is not in this level is passed over without
// a message; checkGearActions vets operation and argument, but not whether the target exists.
void fillActions(GameObject& level, const std::vector<SceneActionDef>& defs, ActionList& out) {
    for (const SceneActionDef& a : defs)
        if (GameObject* target = findNamed(level, a.target)) out.add(*target, a.operation, a.argument);
}

Button& gearButton(App& app, GameObject& canvas, const std::string& name, const std::string& label,
                   glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, Component& target,
                   const std::string& op, std::vector<std::string> args = {}) {
    Button& b = ui::button(app, canvas, name, label, anchor, offset, size);
    b.wire(target, op, std::move(args));
    if (auto* t = b.gameObject().child("Label")->getComponent<Text>()) t->fontSize = ui::type::caption;
    return b;
}

}  // namespace

bool checkGearActions(const LevelsFile& file, const Registry& registry, const std::string& levelsFile,
                      std::string& error) {
    // Stops at the first action that fails and leaves error alone when there is none. Levels and
    // actions are counted from 0 in the message, so "level 2, enabler "Gate", onShow 0" means the
    // third level and the first entry of its onShow list.
    for (std::size_t i = 0; i < file.levels.size(); ++i)
        for (const EnablerDef& en : file.levels[i].enablers)
            for (auto [field, list] : {std::pair{"onShow", &en.onShow}, std::pair{"onHide", &en.onHide}})
                for (std::size_t k = 0; k < list->size(); ++k) {
                    const SceneActionDef& a = (*list)[k];
                    // An empty string means the action is accepted; otherwise it holds the reason,
                    // which ends the message.
                    const std::string why = ActionList::check(registry, a.operation, a.argument);
                    if (why.empty()) continue;
                    error = levelsFile + ": level " + std::to_string(i) + ", enabler \"" + en.name + "\", " +
                            field + " " + std::to_string(k) + ": \"operation\" \"" + a.operation + "\" " +
                            why;
                    return false;
                }
    return true;
}

void buildTerrain(App& app, GameObject& environment, const EnvironmentDef& env) {
    // Just under the floor: bodies walking on it never touch it, the camera marker's volume does.
    GameObject& t = app.createObject(CameraPositionIndicator::kTerrainName, &environment);
    t.setLayer(HuntLayer::Scenery);
    auto& box = t.addComponent<BoxCollider>();
    box.setSize({env.radius * 2, 1.f, env.radius * 2});
    box.setCenter({0.f, -0.52f, 0.f});
}

void buildLevelGear(App& app, GameObject& level, const LevelDef& def, const ItemLooks& looks) {
    for (const GearItemDef& item : def.gearItems) {
        GameObject& o = item.kind == "camera" ? makeCamera(app, &level, item.name, looks, false)
                        : item.kind == "meat" ? makeMeatItem(app, &level, item.name, looks)
                                              : makeTrapItem(app, &level, item.name, item.TrapToAdd, looks);
        o.transform.setPosition(PhysicsWorld::of(app).ground().raised(item.position) +
                                glm::vec3(0.f, item.kind == "camera" ? 0.2f : 0.f, 0.f));
        o.transform.setEulerAngles({item.kind == "camera" ? -90.f : 0.f, item.yaw, 0.f});
    }
    for (const EdgeClimbDef& e : def.edgeClimbs) {
        GameObject& volume = app.createObject(e.name, &level);
        volume.setLayer(HuntLayer::Volume);
        volume.transform.setPosition(PhysicsWorld::of(app).ground().raised(e.position));
        auto& box = volume.addComponent<BoxCollider>();
        box.setTrigger(true);
        box.setSize(e.size);
        GameObject& ledge = app.createObject("Ledge", &volume);
        ledge.setLayer(HuntLayer::Scenery);
        ledge.transform.setPosition(PhysicsWorld::of(app).ground().raised(e.ledgePosition));
        auto& rock = ledge.addComponent<Shape>();
        rock.kind = ShapeKind::Box;
        rock.size = e.ledgeSize;
        rock.color = looks.ledge.color;
        rock.mesh = looks.ledge.mesh;
        auto& solid = ledge.addComponent<BoxCollider>();
        solid.setSize(e.ledgeSize);
        solid.setEnabled(false);
        volume.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = &solid;
    }
    // The enablers last, so that every target of the level exists to be named.
    for (const EnablerDef& en : def.enablers) {
        GameObject& o = app.createObject(en.name, &level);
        auto& script = o.addComponent<EnablerScript>();
        fillActions(level, en.onShow, script.onShow);
        fillActions(level, en.onHide, script.onHide);
    }
}

void buildPlayerGear(App& app, GameObject& player, const LevelDef& played, const ItemLooks& looks) {
    auto& fps = *player.getComponent<FPSPlayer>();
    fps.cameraInHand = played.cameraInHand;
    fps.meatInHand = played.meatInHand;
    fps.trapsInHand = played.trapsInHand;

    GameObject* eye = player.child("Camera");
    if (!eye) eye = &app.createObject("Camera", &player);
    eye->setTag("MainCamera");
    auto& own = eye->addComponent<Camera>();
    if (auto* w = player.getComponent<WeaponSet>()) own.fieldOfView = w->normalFov;
    // Where the gun sits; nothing of it is drawn, but placing mode puts it away with its controls.
    GameObject& weaponController = app.createObject("WeaponController", eye);

    GameObject& marker = app.createObject("CameraDropPosition", &player);
    marker.transform.setLocalPosition({0.f, 0.05f, 5.f});
    auto& sphere = marker.addComponent<SphereCollider>();
    sphere.setTrigger(true);
    sphere.setRadius(0.3f);
    marker.addComponent<ParticleSystem>().startColor = kMarkerRed;
    marker.addComponent<CameraPositionIndicator>();
    marker.setActive(false);

    auto spawnAt = [&](const char* name, float ahead) -> GameObject& {
        GameObject& s = app.createObject(name, &player);
        s.transform.setLocalPosition({0.f, 0.f, ahead});
        return s;
    };
    auto& drop = player.addComponent<CameraDrop>();
    drop.weaponController = &weaponController;
    drop.cameraDropPosition = &marker;
    // Each prefab keeps its own copy of the looks: it outlives the building.
    drop.cameraToSpawn = [looks](App& a, GameObject* parent) -> GameObject& {
        return makeCamera(a, parent, "PlacedCamera", looks, true);
    };
    drop.playerComponent = &fps;
    drop.myCamera = &own;
    auto& meat = player.addComponent<DropMeat>();
    meat.spawnPosition = &spawnAt("MeatSpawnPosition", 1.5f);
    meat.meatToSpawn = [looks](App& a, GameObject* parent) -> GameObject& {
        return makeSetMeat(a, parent, looks);
    };
    auto& trap = player.addComponent<DropTrap>();
    trap.spawnPosition = &spawnAt("TrapSpawnPosition", 2.f);
    trap.trapToSpawn = [looks](App& a, GameObject* parent) -> GameObject& {
        return makeSetTrap(a, parent, looks);
    };
    auto& keys = player.addComponent<GearKeys>();
    keys.cameras = &drop;
    keys.meat = &meat;
    keys.traps = &trap;
}

void buildGearHud(App& app, Game_UI_Main& hud, GameObject& player) {
    GameObject& canvas = hud.gameObject();
    auto& drop = *player.getComponent<CameraDrop>();
    auto& weapons = *player.getComponent<WeaponSet>();

    // What the screen shows in play, hidden while a placed camera's picture takes over: everything
    // shown now but the pause button (which keeps working), and the gear buttons below. The panels
    // (dialogs, the loading screen) are hidden when built; the gear goes in under the first of
    // them, so that every dialog covers it.
    const std::size_t firstOld = canvas.children().size();
    std::size_t under = firstOld;
    for (std::size_t i = 0; i < canvas.children().size(); ++i) {
        GameObject* c = canvas.children()[i];
        if (c->activeSelf() && c->name() != "Pause") drop.ObjectsForCameraView.push_back(c);
        if (!c->activeSelf() && under == firstOld) under = i;
    }

    // Under the right thumb: the trigger large in the bottom-right corner, the gun's buttons on an arc
    // around it and the gear's on a wider one, each where the thumb reaches it by swinging from the
    // trigger. `around` gives the offset (from the corner) of a button centred `radius` from the
    // trigger's centre, `degrees` anticlockwise from the right.
    const glm::vec2 right{1.f, 1.f}, trigger{170.f, 170.f}, triggerAt{-60.f, -50.f};
    const glm::vec2 centre = triggerAt - trigger * 0.5f;
    auto around = [&](float degrees, float radius, glm::vec2 size) {
        const float a = glm::radians(degrees);
        return centre + radius * glm::vec2(std::cos(a), -std::sin(a)) + size * 0.5f;
    };
    const glm::vec2 gunSlot{110.f, 80.f}, slot{112.f, 60.f};
    constexpr float kGunArc = 190.f, kGearArc = 310.f;
    drop.buttonEnablleCameraControl =
        &gearButton(app, canvas, "GearCamera", "Camera", right, around(195.f, kGearArc, slot), slot, drop,
                    "SetCameraControl", {"true"})
             .gameObject();
    ui::iconOnly(*drop.buttonEnablleCameraControl->getComponent<Button>(), Icon::TrailCamera);
    drop.buttonEnablleShootControl =
        &gearButton(app, canvas, "GearGun", "Gun", right, around(195.f, kGearArc, slot), slot, drop,
                    "SetCameraControl", {"false"})
             .gameObject();
    drop.lookFromCamButton = &gearButton(app, canvas, "LookCameras", "Look", right,
                                         around(170.f, kGearArc, slot), slot, drop, "ShowCameraButtons")
                                  .gameObject();
    ui::iconOnly(gearButton(app, canvas, "PlaceMeat", "Meat", right, around(145.f, kGearArc, slot), slot,
                            *player.getComponent<DropMeat>(), "PlaceMeat"),
                 Icon::MeatBait);
    ui::iconOnly(gearButton(app, canvas, "PlaceTrap", "Trap", right, around(120.f, kGearArc, slot), slot,
                            *player.getComponent<DropTrap>(), "PlaceTrap"),
                 Icon::Trap);

    // The shooting controls, shown to a touch player only; a second trigger for the left thumb above
    // the stick's corner. The triggers fire while held.
    drop.buttonShoot1 =
        &gearButton(app, canvas, "Shoot1", "Fire", right, triggerAt, trigger, weapons, "Fire").gameObject();
    drop.buttonShoot2 = &gearButton(app, canvas, "Shoot2", "Fire", {0.f, 0.f}, {330.f, 240.f}, {140.f, 110.f},
                                    weapons, "Fire")
                             .gameObject();
    drop.buttonZoom = &gearButton(app, canvas, "Zoom", "Zoom", right, around(135.f, kGunArc, gunSlot),
                                  gunSlot, weapons, "ToggleZoom")
                           .gameObject();
    drop.buttonReload = &gearButton(app, canvas, "Reload", "Reload", right, around(180.f, kGunArc, gunSlot),
                                    gunSlot, weapons, "Reload")
                             .gameObject();
    drop.buttonSwitchWeapon = &gearButton(app, canvas, "SwitchWeapon", "Switch", right,
                                          around(90.f, kGunArc, gunSlot), gunSlot, weapons, "NextWeapon")
                                   .gameObject();
    for (GameObject* o :
         {drop.buttonShoot1, drop.buttonShoot2, drop.buttonZoom, drop.buttonReload, drop.buttonSwitchWeapon})
        o->addComponent<TouchControl>();
    for (GameObject* o : {drop.buttonShoot1, drop.buttonShoot2}) {
        o->getComponent<Button>()->holdKey = kTouchFireKey;
        o->child("Label")->getComponent<Text>()->fontSize = ui::type::heading;
    }
    Button& place =
        gearButton(app, canvas, "PlaceCamera", "Place", right, triggerAt, trigger, drop, "placeCamera");
    place.interactable = false;
    drop.buttonPlaceCamera = &place.gameObject();
    if (auto* marker = drop.cameraDropPosition
                           ? drop.cameraDropPosition->getComponent<CameraPositionIndicator>()
                           : nullptr)
        marker->placeCamera = &place;
    for (GameObject* o : {drop.buttonEnablleCameraControl, drop.lookFromCamButton, canvas.child("PlaceMeat"),
                          canvas.child("PlaceTrap"), drop.buttonShoot1, drop.buttonShoot2, drop.buttonZoom,
                          drop.buttonReload, drop.buttonSwitchWeapon})
        drop.ObjectsForCameraView.push_back(o);
    drop.buttonEnablleShootControl->setActive(false);
    drop.buttonPlaceCamera->setActive(false);

    // The trail camera's screen: its name, a recording light and the time burnt into the picture,
    // a button per camera and the way back.
    GameObject& screen = app.createObject("TrailCameraScreen", &canvas);
    screen.addComponent<RectTransform>().stretch();
    screen.addComponent<SafeArea>().clearOfAds = false;
    auto& furniture = screen.addComponent<TrailCameraScreen>();
    furniture.cameras = &drop;
    const glm::vec4 burnt{0.9f, 1.f, 0.85f, 1.f};
    furniture.cameraLabel =
        &ui::text(app, screen, "CameraLabel", "CAM 1", {0.f, 0.f}, {70.f, 110.f}, {220.f, 50.f}, 38);
    furniture.cameraLabel->align = Text::Align::Left;
    furniture.cameraLabel->color = burnt;
    GameObject& rec = ui::element(app, screen, "Rec", {0.f, 0.f}, {36.f, 124.f}, {22.f, 22.f});
    auto& dot = rec.addComponent<Image>();
    dot.sprite = "dot";
    dot.shape = SpriteShape::Disc;
    dot.color = {0.95f, 0.1f, 0.1f, 1.f};
    furniture.timestamp =
        &ui::text(app, screen, "Timestamp", "", {1.f, 0.f}, {-120.f, 114.f}, {440.f, 44.f}, 30);
    furniture.timestamp->align = Text::Align::Right;
    furniture.timestamp->color = burnt;
    for (int i = 0; i < 3; ++i) {
        Button& b = gearButton(app, screen, "Cam" + std::to_string(i + 1), "CAM " + std::to_string(i + 1),
                               glm::vec2(0.5f, 1.f), {-170.f * static_cast<float>(1 - i), -30.f},
                               {150.f, 64.f}, drop, "LookFromPlacedCameras", {std::to_string(i)});
        b.gameObject().getComponent<Image>()->sprite = drop.UnSelectedCamera;
        drop.cameraButtons.push_back(&b.gameObject());
    }
    gearButton(app, screen, "StopLooking", "Back", right, {-40.f, -30.f}, {200.f, 64.f}, drop,
               "StopLookingFromCamera");
    drop.ObjectsForSecondCameras.push_back(&screen);
    screen.setActive(false);

    std::vector<GameObject*> made(canvas.children().begin() + static_cast<std::ptrdiff_t>(firstOld),
                                  canvas.children().end());
    for (GameObject* o : made)
        o->setSiblingIndex(under++);

    buildTouchAreas(app, canvas);
    for (const char* area : {"TouchStick", "TouchLook"})
        if (GameObject* o = canvas.child(area)) drop.ObjectsForCameraView.push_back(o);

    // The pick-up button (shown while the crosshair is on an item) works the use action.
    if (hud.pickupButton)
        if (auto* pickUp = hud.pickupButton->getComponent<Button>(); pickUp && pickUp->onClick.empty())
            pickUp->wire(*player.getComponent<FPSPlayer>(), "Use");

    // The counters as the level starts; the gear writes them from here on.
    for (GearKind kind : {GearKind::Camera, GearKind::Meat, GearKind::Trap})
        showGearCount(app, kind, player.getComponent<FPSPlayer>());
}

}  // namespace fh
