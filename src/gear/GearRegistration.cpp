// Registration of the gear subsystem's types and script commands.
#include "gear/GearRegistration.h"

#include <functional>

#include "gear/Bait.h"
#include "gear/BounceCounter.h"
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
#include "platform/core/App.h"
#include "platform/core/Registry.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/Camera.h"

namespace fh {

namespace {

// Joins the names in list order with single spaces. An empty slot is written as "null" so the
// later names keep their place, and an empty list gives an empty text.
std::string names(const std::vector<GameObject*>& objects) {
    std::string out;
    for (GameObject* o : objects) {
        if (!out.empty()) out += ' ';
        out += o ? o->name() : std::string("null");
    }
    return out;
}

// "active"/"inactive" for each object, in order.
std::string states(const std::vector<GameObject*>& objects) {
    std::string out;
    for (GameObject* o : objects) {
        if (!out.empty()) out += ' ';
        out += FieldCodec<GameObject*>::get(o);
    }
    return out;
}

// Searches depth first from each root, a parent before its children, and the first match wins when
// several objects share a name. Nothing here tests whether an object is active, so hidden ones are
// found too. Returns nullptr when no name matches.
GameObject* objectNamed(App& app, const std::string& name) {
    // The lambda calls itself, so it needs a named std::function type; with auto it could not
    // refer to itself while being defined.
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
        // A destroyed object is passed over as a match, but the search still goes down into its
        // children.
        if (!o.destroyed() && o.name() == name) return &o;
        for (GameObject* c : o.children())
            if (GameObject* f = search(*c)) return f;
        return nullptr;
    };
    for (GameObject* r : app.roots())
        if (GameObject* f = search(*r)) return f;
    return nullptr;
}

// Describes what the pickups have in common, read through T's public members. The calls below are
// spelled "t.template property" because t's type depends on T; without the keyword the compiler
// would read the following "<" as less-than.
template <class T>
void describePickup(TypeBuilder<T>& t) {
    t.template property<std::string>("position", [](T& p) {
        const glm::vec3 v = p.transform().position();
        return formatNumber(v.x) + " " + formatNumber(v.y) + " " + formatNumber(v.z);
    });
    t.template property<float>("yaw", [](T& p) { return p.transform().eulerAngles().y; });
    t.field("removeOnUse", &T::removeOnUse);
    t.field("pickupSound", &T::pickupSound);
    t.field("fullSound", &T::fullSound);
    // Reads "null" while the pickup has no player, so a script can ask before one has been found.
    t.template property<std::string>(
        "player", [](T& p) { return p.player ? p.player->gameObject().name() : std::string("null"); });
}

}  // namespace

// Ties each component type to a name and says what can be reached through it: a field points
// straight at a member, a property computes its value through a getter on each read, and an op
// binds a method. GearKeys::press compares button handlers with op names such as "placeCamera" and
// "PlaceTrap", so a name changed here has to change there and on the buttons as well.
void registerGearTypes(Registry& r) {
    r.add<BounceCounter>("BounceCounter", [](TypeBuilder<BounceCounter>& t) {
        t.field("trackBounces", &BounceCounter::trackBounces);
    });
    r.add<CameraDrop>("CameraDrop", [](TypeBuilder<CameraDrop>& t) {
        t.field("weaponController", &CameraDrop::weaponController);
        t.field("buttonEnablleCameraControl", &CameraDrop::buttonEnablleCameraControl);
        t.field("buttonEnablleShootControl", &CameraDrop::buttonEnablleShootControl);
        t.field("buttonZoom", &CameraDrop::buttonZoom);
        t.field("buttonReload", &CameraDrop::buttonReload);
        t.field("buttonSwitchWeapon", &CameraDrop::buttonSwitchWeapon);
        t.field("buttonShoot1", &CameraDrop::buttonShoot1);
        t.field("buttonShoot2", &CameraDrop::buttonShoot2);
        t.field("buttonPlaceCamera", &CameraDrop::buttonPlaceCamera);
        t.field("lookFromCamButton", &CameraDrop::lookFromCamButton);
        t.field("cameraDropPosition", &CameraDrop::cameraDropPosition);
        t.field("weaponIndexInUse", &CameraDrop::weaponIndexInUse);
        t.field("selectedCamera", &CameraDrop::selectedCamera);
        t.field("UnSelectedCamera", &CameraDrop::UnSelectedCamera);
        // The object lists are shown as text, one state per object in list order, so a script can
        // check in one read which parts of the screen are up.
        t.property<std::string>("ObjectsForCameraView",
                                [](CameraDrop& d) { return states(d.ObjectsForCameraView); });
        t.property<std::string>("ObjectsForSecondCameras",
                                [](CameraDrop& d) { return states(d.ObjectsForSecondCameras); });
        t.property<std::string>("cameraButtons", [](CameraDrop& d) { return states(d.cameraButtons); });
        // The sprite on each camera button, in order.
        t.property<std::string>("cameraButtonSprites", [](CameraDrop& d) {
            // Both an empty slot and a button without an Image give "null", so the n-th entry
            // still belongs to the n-th button of cameraButtons.
            std::string out;
            for (GameObject* b : d.cameraButtons) {
                if (!out.empty()) out += ' ';
                Image* img = b ? b->getComponent<Image>() : nullptr;
                out += img ? img->sprite : std::string("null");
            }
            return out;
        });
        // A bool, not the camera itself: a camera that is absent and one that is switched off both
        // read false.
        t.property<bool>("myCamera", [](CameraDrop& d) { return d.myCamera && d.myCamera->enabled(); });
        t.property<std::string>("playerComponent", [](CameraDrop& d) {
            return d.playerComponent ? d.playerComponent->gameObject().name() : std::string("null");
        });
        t.property<int>("lookingIndex", [](CameraDrop& d) { return d.lookingIndex(); });
        // Handlers carry their arguments as text. GearKeys asks for SetCameraControl with "true"
        // or "false", and for LookFromPlacedCameras with a zero-based index, so key 1 looks for
        // the button whose argument is "0".
        t.op("SetCameraControl", &CameraDrop::SetCameraControl);
        t.op("placeCamera", &CameraDrop::placeCamera);
        t.op("ShowCameraButtons", &CameraDrop::ShowCameraButtons);
        t.op("LookFromPlacedCameras", &CameraDrop::LookFromPlacedCameras);
        t.op("StopLookingFromCamera", &CameraDrop::StopLookingFromCamera);
    });
    // The placed cameras by name, oldest first.
    r.staticField("CameraDrop.spawnedCameras",
                  StaticFieldInfo{FieldKind::Text, [] { return names(CameraDrop::spawnedCameras); },
                                  [](std::string_view) { return false; }});
    // spawnedCameras is a static list, so this counts for the class and not for one CameraDrop.
    // The last function ignores the text it is given and answers false, which keeps the number
    // read-only.
    r.staticField(
        "CameraDrop.spawnedCameraCount",
        StaticFieldInfo{FieldKind::Number, [] { return std::to_string(CameraDrop::spawnedCameras.size()); },
                        [](std::string_view) { return false; }});

    // The shared description is attached once, to the base. The three pickups below name
    // "GearPickup" as their parent, and those with nothing of their own to add pass nullptr in
    // place of a description.
    r.add<GearPickup>("GearPickup", describePickup<GearPickup>);
    r.add<CameraPickup>("CameraPickup", nullptr, "GearPickup");
    r.add<PickupMeat>("PickupMeat", nullptr, "GearPickup");
    r.add<pickupTrap>(
        "pickupTrap", [](TypeBuilder<pickupTrap>& t) { t.field("TrapToAdd", &pickupTrap::TrapToAdd); },
        "GearPickup");

    // Under the name placeCamera stands whether the button can be pressed, not which button it is.
    // CameraPositionIndicator::show sets that flag together with the marker's colour, so this also
    // tells whether the marker was last shown as on the terrain. Without a button it reads false.
    r.add<CameraPositionIndicator>("CameraPositionIndicator", [](TypeBuilder<CameraPositionIndicator>& t) {
        t.property<bool>("placeCamera", [](CameraPositionIndicator& c) {
            return c.placeCamera && c.placeCamera->interactable;
        });
    });
    // Holds what DropMeat and DropTrap share; each of them adds just the op that sets its own kind
    // of gear down.
    r.add<GearDrop>("GearDrop", [](TypeBuilder<GearDrop>& t) {
        t.field("spawnPosition", &GearDrop::spawnPosition);
        t.property<std::string>("player", [](GearDrop& d) {
            return d.player ? d.player->gameObject().name() : std::string("null");
        });
    });
    r.add<DropMeat>(
        "DropMeat", [](TypeBuilder<DropMeat>& t) { t.op("PlaceMeat", &DropMeat::PlaceMeat); }, "GearDrop");
    r.add<DropTrap>(
        "DropTrap", [](TypeBuilder<DropTrap>& t) { t.op("PlaceTrap", &DropTrap::PlaceTrap); }, "GearDrop");
    r.add<TrapSetUp>("TrapSetUp");
    r.add<Bait>("Bait", [](TypeBuilder<Bait>& t) { t.field("range", &Bait::range); });
    // Gives the state of the target collider: it turns true once something has entered the volume
    // and switched the collider on. With no target set it reads false.
    r.add<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate", [](TypeBuilder<EdgeClimbTriggerActivate>& t) {
        t.property<bool>("triggerToActivate", [](EdgeClimbTriggerActivate& e) {
            return e.triggerToActivate && e.triggerToActivate->enabled();
        });
    });
    // Only the lengths of the two action lists are given, enough to tell whether any actions are
    // attached.
    r.add<EnablerScript>("EnablerScript", [](TypeBuilder<EnablerScript>& t) {
        t.property<int>("onShow", [](EnablerScript& e) { return static_cast<int>(e.onShow.actions.size()); });
        t.property<int>("onHide", [](EnablerScript& e) { return static_cast<int>(e.onHide.actions.size()); });
    });
    r.add<GearKeys>("GearKeys");
    r.add<TrailCameraScreen>("TrailCameraScreen", [](TypeBuilder<TrailCameraScreen>& t) {
        t.field("cameraLabel", &TrailCameraScreen::cameraLabel);
        t.field("timestamp", &TrailCameraScreen::timestamp);
    });
}

// Adds the live counts to the registry of the runner's app, and the aiming command to the runner
// itself. The getters keep a reference to that app, so they must not be called after it is gone.
void registerGearCommands(ScriptRunner& runner) {
    // How much gear lies in the forest now (active objects only).
    App& app = runner.app();
    // The parameter serves only to carry a type: a null Bait* makes T Bait, and the pointer is
    // never followed. The getter runs findAll again on each read, so the number follows items as
    // they are set down and taken.
    auto count = [&app](auto* none) {
        using T = std::remove_pointer_t<decltype(none)>;
        return StaticFieldInfo{FieldKind::Number, [&app] { return std::to_string(app.findAll<T>().size()); },
                               [](std::string_view) { return false; }};
    };
    app.registry().staticField("Bait.count", count(static_cast<Bait*>(nullptr)));
    app.registry().staticField("TrapSetUp.count", count(static_cast<TrapSetUp*>(nullptr)));
    app.registry().staticField("CameraPickup.count", count(static_cast<CameraPickup*>(nullptr)));
    app.registry().staticField("PickupMeat.count", count(static_cast<PickupMeat*>(nullptr)));
    app.registry().staticField("pickupTrap.count", count(static_cast<pickupTrap*>(nullptr)));
    // look-at-item NAME: the player's view turns to the middle of the named object (its collider's
    // middle when it has one), as a player aims at an item to use it.
    runner.addCommand("look-at-item", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() != 1) return CommandResult::error("look-at-item takes NAME");
        // The lookup does not ask for an active object, unlike the counts above, so a hidden item
        // can be aimed at as well.
        GameObject* o = objectNamed(r.app(), l.args[0]);
        if (!o) return CommandResult::error("look-at-item: no object named '" + l.args[0] + "'");
        auto* player = r.app().findFirst<FPSPlayer>(true);
        if (!player) return CommandResult::error("look-at-item: there is no player");
        // The search reaches into children, so an item whose collider sits on a child object is
        // still aimed at by that collider.
        auto* c = o->getComponentInChildren<Collider>(true);
        player->LookAt(c ? c->worldShape().center : o->transform.position());
        return CommandResult::ok();
    });
}

}  // namespace fh
