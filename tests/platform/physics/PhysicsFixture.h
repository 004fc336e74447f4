/*
 * Each test gets its own runtime, and time in it moves only when step() runs frames. SetUp puts a
 * fresh scene in place first, since object(), body() and ground() all create into it. During the
 * frames a Recorder turns the collision and trigger callbacks on its object into text lines, which
 * tests then read back through rec().
 */
#pragma once
// A small world for physics tests: the runtime (its physics world), an empty scene, helpers to make
// bodies and volumes, and a component that records what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"

namespace physics_test {

using namespace platform;

struct Recorder : Component {
  // Grows in order of arrival and is not cleared here, so counts cover the object's whole life.
  std::vector<std::string> log;  // "enter ground", "trigger-exit zone", ...
  Collision lastEnter;
  // Compares whole entries: "enter ground" does not count "trigger-enter ground".
  int count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }
  void onCollisionEnter(const Collision& c) override {
    log.push_back("enter " + c.gameObject->name());
    lastEnter = c;
  }
  void onCollisionStay(const Collision& c) override {
    log.push_back("stay " + c.gameObject->name());
  }
  void onCollisionExit(const Collision& c) override {
    log.push_back("exit " + c.gameObject->name());
  }
  void onTriggerEnter(Collider& c) override {
    log.push_back("trigger-enter " + c.gameObject().name());
  }
  void onTriggerStay(Collider& c) override {
    log.push_back("trigger-stay " + c.gameObject().name());
  }
  void onTriggerExit(Collider& c) override {
    log.push_back("trigger-exit " + c.gameObject().name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Runtime runtime;
  // Both references point into runtime, so runtime must stay declared before them.
  Engine& engine = runtime.engine();
  PhysicsWorld& physics = runtime.physics();
  Scene* scene = nullptr;

  void SetUp() override { scene = &engine.replaceActiveScene("physics", 0, nullptr); }

  GameObject* object(const std::string& name, const Vector3& position) {
    GameObject* o = scene->createObject(name);
    o->transform().setPosition(position);
    return o;
  }

  // A dynamic box (or sphere when radius > 0) with a recorder, gravity off unless asked.
  GameObject* body(const std::string& name, const Vector3& position, float radius = 0,
                   bool gravity = false) {
    GameObject* o = object(name, position);
    // The default radius 0 gives a unit cube.
    if (radius > 0)
      o->addComponent<SphereCollider>(radius);
    else
      o->addComponent<BoxCollider>(Vector3(1));
    auto* rb = o->addComponent<Rigidbody>();
    rb->setUseGravity(gravity);
    o->addComponent<Recorder>();
    return o;
  }

  // Has no Rigidbody, so it stays put, and rb() must not be called on it. A unit box rests on it
  // with its centre at y = 0.5.
  GameObject* ground() {
    GameObject* g = object("ground", Vector3(0));
    g->addComponent<MeshCollider>(TriangleMesh::quad(200, 200));
    g->addComponent<Recorder>();
    return g;
  }

  // At 0.02 s a frame, step(50) is one second.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.frame(0.02f);
  }

  // Dereferenced unchecked: objects made by plain object() have no Recorder.
  static Recorder& rec(GameObject* o) { return *o->getComponent<Recorder>(); }
  static Rigidbody& rb(GameObject* o) { return *o->getComponent<Rigidbody>(); }
};

}  // namespace physics_test
