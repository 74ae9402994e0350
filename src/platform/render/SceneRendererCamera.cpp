// Where the world is seen from: the drawing camera, or without one the scene's main camera or the
// player's eyes, as the view and projection the renderer draws with.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/App.h"
#include "platform/render/SceneRenderer.h"
#include "platform/visual/Camera.h"
#include "platform/visual/ViewAngle.h"

namespace fh {

namespace {

constexpr float kEyeHeight = 1.6f;

// The first active object tagged "MainCamera" at or below o's children, the last child's branch
// first (as a stack of them would give), skipping inactive branches.
GameObject* cameraBelow(const GameObject& o) {
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject* c = *it;
        if (!c->activeInHierarchy()) continue;
        if (c->tag() == "MainCamera") return c;
        if (GameObject* found = cameraBelow(*c)) return found;
    }
    return nullptr;
}

// Asked every frame of a menu: walks the scene in place rather than copying its list of roots.
GameObject* findCameraObject(const App& app) {
    auto tagged = [](const char* tag) {
        return [tag](const GameObject& r) { return r.activeInHierarchy() && r.tag() == tag; };
    };
    if (GameObject* camera = app.findRoot(tagged("MainCamera"))) return camera;
    GameObject* player = app.findRoot(tagged("Player"));
    if (!player) return nullptr;
    // The player's camera child when it has one.
    if (GameObject* camera = cameraBelow(*player)) return camera;
    return player;
}

}  // namespace

CameraView SceneRenderer::findCamera(const App& app, float aspect) {
    return findCamera(app, aspect, Camera::drawing(app));
}

CameraView SceneRenderer::findCamera(const App& app, float aspect, const Camera* cam) {
    CameraView c;
    glm::mat4 world(1.f);
    if (cam) {
        if (cam->aspect > 0) aspect = cam->aspect;
        const GameObject& o = cam->gameObject();
        world =
            glm::translate(glm::mat4(1.f), o.transform.position()) * glm::mat4_cast(o.transform.rotation());
        c.fovY = std::clamp(cam->fieldOfView, 5.f, 120.f);
        // The player's own camera narrows with the gun's zoom.
        if (const auto* v = o.getComponentInParent<ViewAngle>()) {
            c.fovY = std::clamp(v->fieldOfView, 5.f, 120.f);
            c.fromPlayer = true;
        }
        c.nightVision = cam->nightVision;
    } else if (GameObject* o = findCameraObject(app)) {
        glm::vec3 pos = o->transform.position();
        if (o->tag() == "Player") pos.y += kEyeHeight;  // no camera child: look from the eyes
        world = glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(o->transform.rotation());
        c.fromPlayer = true;
        if (const auto* v = o->getComponentInParent<ViewAngle>())
            c.fovY = std::clamp(v->fieldOfView, 5.f, 120.f);
    } else {
        world = glm::translate(glm::mat4(1.f), c.position) *
                glm::mat4_cast(glm::quat(glm::vec3(0.12f, 0.f, 0.f)));
    }
    c.position = glm::vec3(world[3]);
    c.view = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
    c.projection = glm::perspective(glm::radians(c.fovY), aspect > 0 ? aspect : 1.f, 0.1f, 400.f);
    return c;
}

}  // namespace fh
