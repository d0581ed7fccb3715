#pragma once

#include "TestWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Orvane::Platform::Testing {

// Writes down every contact hook it receives, and keeps a count of who is inside.
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    int inside = 0;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.Name());
        ++inside;
    }
    void OnTriggerLeave(Collider& other) override {
        events.push_back("leave " + other.Name());
        --inside;
    }
    void OnCollision(Collider& other) override { events.push_back("hit " + other.Name()); }
};

// The test world (engine only) with helpers for small hand-made worlds; Steps(n) runs one
// physics step a frame.
class PhysicsWorldTest : public Orvane::Testing::WorldTest {
protected:
    PhysicsWorldTest() : WorldTest({.game = false}) {}

    SceneObject& Object(const std::string& name, const glm::vec3& position, int layer = 0) {
        SceneObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    BoxCollider& Box(const std::string& name, const glm::vec3& position,
                     const glm::vec3& size = glm::vec3(1.f), bool trigger = false, int layer = 0) {
        auto& box = Object(name, position, layer).AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius,
                           bool trigger = false, int layer = 0) {
        auto& sphere = Object(name, position, layer).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(trigger);
        return sphere;
    }
    // An upright capsule body standing with its feet at `position`.
    Rigidbody& Walker(const std::string& name, const glm::vec3& position, float radius = 0.4f,
                      float height = 2.f) {
        SceneObject& o = Object(name, position);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        capsule.SetCenter({0.f, height / 2.f, 0.f});
        return o.AddComponent<Rigidbody>();
    }
};

} // namespace Orvane::Platform::Testing
