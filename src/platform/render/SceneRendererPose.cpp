// How the world's shapes stand: which mesh draws a shape and where it is placed; a creature drawn as
// its kind's animal, posed by its rig (CreatureModel.h); and for a creature drawn as a plain block
// the pose the whole creature takes (walking, limping, flinching, hunting, keeling over), remembered
// from frame to frame.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/render/SceneRenderer.h"
#include "platform/visual/CreatureFigure.h"
#include "platform/visual/Posture.h"
#include "platform/visual/Shape.h"

namespace fh {

namespace {

// The creature an object is part of: its own object or the parent that carries its Posture.
const GameObject* creatureOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->getComponent<Posture>()) return p;
    return nullptr;
}

}  // namespace

MeshId SceneRenderer::meshFor(const Shape& s) {
    switch (s.mesh) {
        case ShapeMesh::Ground:
            return MeshId::Ground;
        case ShapeMesh::Trunk:
            return MeshId::Trunk;
        case ShapeMesh::Crown:
            return MeshId::TreeCrown;
        case ShapeMesh::Rock:
            return MeshId::Rock;
        case ShapeMesh::Bush:
            return MeshId::Bush;
        case ShapeMesh::DeerBody:
            return MeshId::Deer;
        case ShapeMesh::BeastBody:
            return MeshId::Beast;
        case ShapeMesh::Head:
            return MeshId::Head;
        case ShapeMesh::BirchTrunk:
            return MeshId::BirchTrunk;
        case ShapeMesh::LeafyCrown:
            return MeshId::LeafyCrown;
        case ShapeMesh::DeadTrunk:
            return MeshId::DeadTrunk;
        case ShapeMesh::Log:
            return MeshId::Log;
        case ShapeMesh::Solid:
        case ShapeMesh::Sky:
            break;
    }
    switch (s.kind) {
        case ShapeKind::Box:
            return MeshId::Box;
        case ShapeKind::Sphere:
            return MeshId::Sphere;
        case ShapeKind::Capsule:
            return MeshId::Capsule;
        case ShapeKind::Cylinder:
            return MeshId::Cylinder;
        case ShapeKind::Cone:
            return MeshId::Cone;
        case ShapeKind::Plane:
            return MeshId::Plane;
    }
    return MeshId::Box;
}

glm::mat4 SceneRenderer::modelMatrix(const Shape& s, MeshId mesh) {
    glm::vec3 size = s.size;
    if (s.kind == ShapeKind::Sphere && mesh == MeshId::Sphere) size = glm::vec3(size.x);
    if (mesh == MeshId::Plane || mesh == MeshId::Ground) size.y = 1;  // flat: any height will do
    for (int i = 0; i < 3; ++i)
        if (std::abs(size[i]) < 1e-4f) size[i] = 1e-4f;
    glm::mat4 m = s.gameObject().transform.localToWorld();
    m = glm::translate(m, s.offset);
    return glm::scale(m, size);
}

glm::mat4 SceneRenderer::creaturePose(const GameObject& creature, double now, double dt, glm::vec4& tint) {
    Motion& m = motion_[creature.id()];
    if (m.frame == frame_) {
        tint = m.tint;
        return m.pose;
    }
    const glm::vec3 p = creature.transform.position();
    if (m.frame + 1 == frame_ && dt > 0) {
        float v = glm::length(glm::vec2(p.x - m.last.x, p.z - m.last.z)) / static_cast<float>(dt);
        m.speed = m.speed * 0.8f + std::min(v, 20.f) * 0.2f;
    } else {
        m.speed = 0;
    }
    m.frame = frame_;
    m.last = p;

    const auto* posture = creature.getComponent<Posture>();
    const bool dead = posture && posture->dead;
    const bool injured = posture && posture->injured;
    const bool hunting = posture && posture->hunting;
    const bool shying = posture && posture->shying;
    glm::mat4 pose(1.f);
    tint = glm::vec4(1.f);
    m.lift = 0;
    // The head sinks while it shies away from the shooter, and comes up again after.
    const float headTarget = shying && !dead ? 1.f : 0.f;
    m.headDown += (headTarget - m.headDown) * std::min(1.f, static_cast<float>(dt) * 5.f);
    if (dead) {
        // Keels over onto its side over most of a second. The kit lays a dead creature on its side
        // at once (a roll of 90 degrees about its feet): then the pose turns from upright into that.
        if (m.deadSince < 0) m.deadSince = now;
        float t = std::clamp(static_cast<float>((now - m.deadSince) / 0.7), 0.f, 1.f);
        t = t * t * (3 - 2 * t);
        const float roll = creature.transform.eulerAngles().z;
        const bool laidDown = std::abs(std::abs(roll) - 90.f) < 30.f;
        const float turn = laidDown ? -(1 - t) * roll : 88.f * t;
        pose = glm::rotate(glm::mat4(1.f), glm::radians(turn), glm::vec3(0, 0, 1));
        // Rolled about its feet it would lie half in the ground: lift it onto its flank.
        m.lift = 0.3f * t;
        // Darker as it lies, the fur's own hue kept.
        tint = glm::vec4(glm::vec3(1.f - 0.45f * t), 1.f);
    } else {
        m.deadSince = -1;
        if (m.speed > 0.15f) {
            const float limp = injured ? 2.5f : 1.f;
            m.stepPhase += dt * (injured ? 3.0 : 4.0 + m.speed * 1.5);
            const float ph = static_cast<float>(m.stepPhase);
            // A limp drops onto the bad leg every other step and hitches up off it.
            const float bob = injured ? -0.09f * std::max(0.f, std::sin(ph)) + 0.02f * std::abs(std::cos(ph))
                                      : 0.05f * std::abs(std::sin(ph));
            const float sway = 2.5f * limp * std::sin(ph) + (injured ? 4.f : 0.f);
            pose = glm::translate(pose, glm::vec3(0, bob, 0)) *
                   glm::rotate(glm::mat4(1.f), glm::radians(sway), glm::vec3(0, 0, 1));
        }
        if (posture && posture->sinceHit >= 0 && posture->sinceHit < 0.35f) {
            // A flinch: jerked back and up by the hit, settling within a third of a second.
            const float f = 1.f - posture->sinceHit / 0.35f;
            const float jolt = f * f * std::sin(posture->sinceHit * 40.f);
            pose = pose * glm::rotate(glm::mat4(1.f), glm::radians(-9.f * jolt), glm::vec3(1, 0, 0)) *
                   glm::rotate(glm::mat4(1.f), glm::radians(6.f * jolt), glm::vec3(0, 0, 1));
        }
        if (hunting) {
            // Head down, leaning in; redder the closer it is to a bite.
            const float lean = posture->attacking ? 14.f : 6.f;
            pose = pose * glm::rotate(glm::mat4(1.f), glm::radians(lean), glm::vec3(1, 0, 0));
            tint = glm::vec4(1.35f, 0.75f, 0.7f, 1.f);
        }
        if (injured) tint *= glm::vec4(0.9f, 0.6f, 0.6f, 1.f);
        if (shying) tint *= glm::vec4(0.85f, 0.8f, 0.8f, 1.f);
    }
    m.pose = pose;
    m.tint = tint;
    return pose;
}

void SceneRenderer::collectFigures(const App& app, double dt, const std::array<glm::vec4, 6>& planes) {
    app.findAll(figures_);
    const bool animated = CreatureMotion::animated(app);
    for (const CreatureFigure* figure : figures_) {
        if (!figure->enabled()) continue;
        const GameObject& creature = figure->gameObject();
        Motion& m = motion_[creature.id()];
        const glm::vec3 p = creature.transform.position();
        RigInput in;
        in.dt = static_cast<float>(dt);
        in.moved = m.frame + 1 == frame_ ? glm::length(glm::vec2(p.x - m.last.x, p.z - m.last.z)) : 0.f;
        in.rootRoll = creature.transform.eulerAngles().z;
        in.animated = animated;
        m.frame = frame_;
        m.last = p;
        parts_.clear();
        m.pose = CreatureRig::pose(*figure, creature.getComponent<Posture>(), in, m.rig, parts_);
        const glm::mat4 place =
            glm::translate(glm::mat4(1.f), glm::vec3(0, m.rig.lift, 0)) * creature.transform.localToWorld();
        const glm::vec4 b = CreatureRig::bounds(*figure);
        const glm::vec3 centre(place * glm::vec4(glm::vec3(b), 1.f));
        bool outside = false;
        for (const auto& plane : planes)
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -b.w) outside = true;
        if (outside) continue;
        for (const FigurePart& part : parts_)
            figureBatches_[static_cast<std::size_t>(part.mesh)].push_back({place * part.model, part.color});
    }
}

void SceneRenderer::poseCreaturePart(const Shape& s, double now, double dt, glm::mat4& model,
                                     glm::vec4& color) {
    const GameObject* creature = creatureOf(s.gameObject());
    if (!creature) return;
    if (const auto* figure = creature->getComponent<CreatureFigure>()) {
        // A mark left on the animal (a wound) moves with the body's fall, and with the head when it
        // is on the head zone.
        const Motion& motion = motion_[creature->id()];
        const glm::mat4 place = creature->transform.localToWorld();
        const bool onHead = s.gameObject().parent() && s.gameObject().parent()->id() == figure->headZone;
        model = glm::translate(glm::mat4(1.f), glm::vec3(0, motion.rig.lift, 0)) * place * motion.pose *
                (onHead ? motion.rig.headMove : glm::mat4(1.f)) * glm::inverse(place) * model;
        return;
    }
    // Posed about the creature's feet: every part of it moves together.
    glm::vec4 tint;
    glm::mat4 pose = creaturePose(*creature, now, dt, tint);
    color = glm::clamp(color * tint, glm::vec4(0.f), glm::vec4(1.f));
    glm::mat4 place = creature->transform.localToWorld();
    const Motion& motion = motion_[creature->id()];
    if (s.lowersWhileShying && motion.headDown > 0.01f) {
        // Lowered towards the ground in front of the body, nose down.
        const float d = motion.headDown;
        const float h = glm::length(glm::vec3(model[1]));
        model = glm::translate(glm::mat4(1.f), glm::vec3(0.f, -0.55f * h * d, 0.f)) * model *
                glm::rotate(glm::mat4(1.f), glm::radians(35.f * d), glm::vec3(1, 0, 0));
    }
    model = glm::translate(glm::mat4(1.f), glm::vec3(0, motion.lift, 0)) * place * pose *
            glm::inverse(place) * model;
}

}  // namespace fh
