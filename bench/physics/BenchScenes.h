#pragma once
// The benchmark scenes as plain descriptions, so our layer and raw Bullet build exactly the same
// bodies, shapes, joints and settings: a 14-part doll; the doll held by fixed joints on a 6-body
// vehicle with two motorised wheels; and a busy level (doll, vehicle, 40 boxes, 20 fast
// projectiles, 4 triggers) on a long ground.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tumble::bench {

enum class Shape { Box, Sphere, Capsule };
enum class Group { Prop, Doll, Vehicle };

struct BodyDesc {
  Shape shape = Shape::Box;
  Vec3 size;  ///< box: full size; sphere: x = radius; capsule: x = radius, y = height
  Vec3 position;
  float mass = 1;
  Group group = Group::Prop;
  bool continuous = false;
  float maxAngularVelocity = 7;
};

struct JointDesc {
  bool hinge = true;
  int body = 0;
  int connected = -1;  ///< -1: the world
  Vec3 anchor;         ///< in the body's frame
  bool motor = false;
  float motorVelocity = 0;  ///< degrees per second
  float motorForce = 0;
  float breakForce = 1e30f;
};

struct BoxDesc {
  Vec3 position, size;
};

struct SceneDesc {
  std::vector<BodyDesc> bodies;
  std::vector<JointDesc> joints;
  std::vector<BoxDesc> scenery;
  std::vector<BoxDesc> triggers;
  std::vector<int> projectiles;  ///< bodies re-fired every two seconds
  int chassis = -1;
};

inline constexpr float kStep = 1.0f / 60.0f;
inline const Vec3 kGravity{0, -20, 0};

inline int addBody(SceneDesc& s, BodyDesc b) {
  s.bodies.push_back(b);
  return static_cast<int>(s.bodies.size()) - 1;
}

/// 14 boxes on 13 hinges, standing with its hip at `hip`; returns the hands.
inline std::pair<int, int> addDoll(SceneDesc& s, Vec3 hip) {
  struct Part {
    const char* name;
    int parent;  // index within the doll
    Vec3 at;     // centre, from the hip
    Vec3 size;
  };
  const Part parts[14] = {
      {"Hip", -1, {0, 0, 0}, {0.35f, 0.25f, 0.2f}},
      {"Spine", 0, {0, 0.3f, 0}, {0.3f, 0.3f, 0.2f}},
      {"Chest", 1, {0, 0.65f, 0}, {0.4f, 0.4f, 0.2f}},
      {"Head", 2, {0, 1.1f, 0}, {0.3f, 0.3f, 0.2f}},
      {"RightArm", 2, {0.3f, 0.6f, 0}, {0.15f, 0.4f, 0.15f}},
      {"RightHand", 4, {0.3f, 0.2f, 0}, {0.12f, 0.35f, 0.12f}},
      {"LeftArm", 2, {-0.3f, 0.6f, 0}, {0.15f, 0.4f, 0.15f}},
      {"LeftHand", 6, {-0.3f, 0.2f, 0}, {0.12f, 0.35f, 0.12f}},
      {"RightLeg", 0, {0.1f, -0.35f, 0}, {0.17f, 0.45f, 0.17f}},
      {"RightKnee", 8, {0.1f, -0.8f, 0}, {0.15f, 0.45f, 0.15f}},
      {"LeftLeg", 0, {-0.1f, -0.35f, 0}, {0.17f, 0.45f, 0.17f}},
      {"LeftKnee", 10, {-0.1f, -0.8f, 0}, {0.15f, 0.45f, 0.15f}},
      {"RightFoot", 9, {0.15f, -1.08f, 0}, {0.25f, 0.1f, 0.15f}},
      {"LeftFoot", 11, {-0.05f, -1.08f, 0}, {0.25f, 0.1f, 0.15f}},
  };
  int first = static_cast<int>(s.bodies.size());
  for (const Part& p : parts) {
    BodyDesc b;
    b.size = p.size;
    b.position = hip + p.at;
    b.group = Group::Doll;
    addBody(s, b);
  }
  for (int i = 1; i < 14; ++i) {
    JointDesc j;
    j.body = first + i;
    j.connected = first + parts[i].parent;
    j.anchor = {0, parts[i].size.y * 0.5f, 0};  // the top end, where it meets its parent
    j.breakForce = 4000;
    s.joints.push_back(j);
  }
  return {first + 5, first + 7};
}

/// Chassis, seat, bumper, tail and two motorised wheels; returns the chassis.
inline int addVehicle(SceneDesc& s, Vec3 at) {
  auto part = [&](Shape shape, Vec3 size, Vec3 pos, float mass) {
    BodyDesc b;
    b.shape = shape;
    b.size = size;
    b.position = at + pos;
    b.mass = mass;
    b.group = Group::Vehicle;
    b.maxAngularVelocity = 20;
    return addBody(s, b);
  };
  int chassis = part(Shape::Box, {2.4f, 0.3f, 0.8f}, {0, 0.8f, 0}, 6);
  int fixedParts[3] = {part(Shape::Box, {0.5f, 0.2f, 0.5f}, {-0.3f, 1.05f, 0}, 1),
                       part(Shape::Box, {0.2f, 0.4f, 0.8f}, {1.3f, 0.8f, 0}, 1),
                       part(Shape::Box, {0.2f, 0.6f, 0.8f}, {-1.3f, 0.95f, 0}, 1)};
  for (int p : fixedParts) {
    JointDesc j;
    j.hinge = false;
    j.body = p;
    j.connected = chassis;
    j.breakForce = 20000;
    s.joints.push_back(j);
  }
  for (float x : {-0.8f, 0.8f}) {
    int wheel = part(Shape::Sphere, {0.4f, 0, 0}, {x, 0.4f, 0}, 1.5f);
    JointDesc j;
    j.body = wheel;
    j.connected = chassis;
    j.motor = true;
    j.motorVelocity = -600;  // clockwise: rolls forward along +x
    j.motorForce = 60;
    j.breakForce = 20000;
    s.joints.push_back(j);
  }
  s.chassis = chassis;
  return chassis;
}

inline void addGround(SceneDesc& s, float length) {
  s.scenery.push_back({{length / 2 - 20, -0.5f, 0}, {length, 1, 6}});
}

inline SceneDesc dollScene() {
  SceneDesc s;
  addGround(s, 60);
  addDoll(s, {0, 3, 0});
  return s;
}

inline SceneDesc vehicleScene() {
  SceneDesc s;
  addGround(s, 400);
  int chassis = addVehicle(s, {0, 0, 0});
  auto [right, left] = addDoll(s, {-0.3f, 2.3f, 0});
  for (int hand : {right, left}) {
    JointDesc j;
    j.hinge = false;
    j.body = hand;
    j.connected = chassis;
    j.breakForce = 3000;
    s.joints.push_back(j);
  }
  return s;
}

inline SceneDesc busyScene() {
  SceneDesc s = vehicleScene();
  for (int i = 0; i < 40; ++i) {
    BodyDesc b;
    float side = 0.4f + 0.15f * static_cast<float>(i % 5);
    b.size = {side, side, side};
    b.position = {8.0f + 4.5f * static_cast<float>(i / 2), 0.5f * side + 1.2f * static_cast<float>(i % 2), 0};
    addBody(s, b);
  }
  for (int i = 0; i < 20; ++i) {
    BodyDesc b;
    b.size = {0.25f, 0.25f, 0.25f};
    b.position = {10.0f + 9.0f * static_cast<float>(i), 12, 0};
    b.mass = 0.5f;
    b.continuous = true;
    s.projectiles.push_back(addBody(s, b));
  }
  for (int i = 0; i < 4; ++i) s.triggers.push_back({{30.0f + 40.0f * static_cast<float>(i), 2, 0}, {4, 4, 4}});
  return s;
}

/// Where and how fast projectile `k` starts at its `round`-th firing.
inline void projectileStart(const SceneDesc& s, size_t k, int round, Vec3& position, Vec3& velocity) {
  float x = s.bodies[s.projectiles[k]].position.x + 3.0f * static_cast<float>(round % 5);
  position = {x, 12, 0};
  velocity = {(k % 2 ? -40.0f : 40.0f), -150, 0};
}

}  // namespace tumble::bench
