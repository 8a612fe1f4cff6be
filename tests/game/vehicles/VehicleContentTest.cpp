// The vehicle content: every template agrees with the catalogue, names a pose set the doll has,
// and in every pose of that set the doll takes hold of the vehicle's parts at the launch; broken
// definitions are reported with the place and what is wrong.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Catalogue.h"
#include "game/data/GameFlowData.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/DollPart.h"
#include "game/vehicles/VehicleDefinition.h"
#include "game/vehicles/VehiclePart.h"
#include "game/vehicles/VehicleTemplates.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {

TEST(VehicleContent, EveryTemplateAgreesWithTheCatalogue) {
  ContentProblems problems;
  // The folder is read separately from the game's own loading, so the definitions can be compared
  // with the templates that the running game offers.
  std::vector<VehicleDef> defs = readVehicleFolder(TUMBLE_SOURCE_DIR "/content/vehicles", problems);
  for (auto& p : problems) ADD_FAILURE() << p.text();
  ASSERT_EQ(defs.size(), 11u);
  GameWorld w;
  auto catalogue = loadedCatalogue();
  for (const VehicleDef& d : defs) {
    const InstantiateObject* item = GameController::getTemplate(w.gc().gFData->vehiclePool, d.id);
    ASSERT_TRUE(item) << d.templateName;
    EXPECT_EQ(item->templateName, d.templateName);
    EXPECT_EQ(item->price, d.price) << d.templateName;
    EXPECT_EQ(item->itemName, d.name) << d.templateName;
    EXPECT_EQ(item->itemNameZH, d.nameZH) << d.templateName;
    // The pose table has one row ahead of the vehicles' rows, so vehicle 0 uses row 1 and vehicle
    // 9 uses row 10.
    EXPECT_EQ(d.prefix, DollAnima::poseTable()[static_cast<size_t>(d.id) + 1].first) << "one pose set per vehicle id";
  }
}

TEST(VehicleContent, InEveryPoseTheDollHoldsOnToTheVehicle) {
  for (int id = 0; id < 11; ++id) {
    int poses = 0;
    {
      // This world only counts the poses. Its block ends before the next world is built, so two
      // worlds never share the global controller and prefs.
      GameWorld w;
      w.choose(id);
      poses = w.doll().anima->getMaxPose(w.vehicle().prefix);
    }
    ASSERT_GT(poses, 0) << id;
    for (int pose = 0; pose < poses; ++pose) {
      // A launch changes the doll and the vehicle for good, so each pose gets a world of its own.
      GameWorld w;
      w.choose(id, pose);
      EXPECT_EQ(w.doll().currentPose, pose);
      w.launch(1);
      int onParts = 0;
      // A joint may be empty or tied to something other than the vehicle; only those whose
      // connected body carries a VehiclePart count as a hold.
      for (auto& j : w.doll().holderJoints)
        if (j && j->connectedBody() && j->connectedBody()->object().getComponent<VehiclePart>()) ++onParts;
      EXPECT_GE(onParts, 1) << "vehicle " << id << " pose " << pose;
      // Half a second of flight is enough to show a bad hold: the hip must still have a finite x
      // within 60 of the origin and be higher than 5.
      w.engine.runFrames(30);
      Vec3 hip = w.doll().getPart("Hip").transform().position();
      EXPECT_TRUE(std::isfinite(hip.x) && std::abs(hip.x) < 60 && hip.y > 5) << "the seat does not throw the doll off, vehicle " << id << " pose " << pose;
    }
  }
}

TEST(VehicleContent, APartsFrictionReachesItsCollider) {
  GameWorld w;
  ContentProblems problems;
  auto def = parseVehicle(nlohmann::json::parse(R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [
      {"name": "Body", "box": [2, 1]},
      {"name": "Wheel", "parent": "Body", "circle": 0.5, "joint": "hinge", "friction": 2}]})"),
                          "grip.json", problems);
  ASSERT_TRUE(def);
  // Leaving friction out is kept distinct from giving a value, so the collider keeps its own
  // default of 0.5 instead of being set to zero.
  EXPECT_EQ(def->parts[0].friction, std::nullopt);
  EXPECT_EQ(def->parts[1].friction, 2.0f);
  SceneObject& root = buildVehicle(*def, nullptr);
  Transform* body = root.transform().find("Body");
  // The parent named in the definition becomes the parent in the transform tree, so the wheel is
  // looked up under the body and not under the root.
  Transform* wheel = body ? body->find("Wheel") : nullptr;
  ASSERT_TRUE(body && wheel);
  EXPECT_EQ(body->object().getComponent<Collider>()->friction(), 0.5f) << "left at the physics' default";
  EXPECT_EQ(wheel->object().getComponent<Collider>()->friction(), 2.0f);
}

// A part that breaks off carries only what its body holds: once it lies on the ground nothing drawn
// on it reaches into the floor (the old car's cabin hung under its roof and sank with it).
TEST(VehicleContent, ABrokenOffPartLyingOnTheGroundDrawsNothingBelowTheGround) {
  constexpr int kOldCar = 9;
  constexpr float kPlateauTop = 28;  // level 0 starts on a plateau from x -30 to 10
  GameWorld w;
  w.choose(kOldCar);
  // Zero power starts the simulation without a push, so the car stays near its start while the
  // roof is detached.
  w.launch(0);
  VehiclePart* roof = nullptr;
  for (auto& p : w.vehicle().parts)
    if (p && p->object().name() == "Roof") roof = p.get();
  ASSERT_TRUE(roof && roof->partJoint);
  // With no break force left, the load on the joint breaks it within the next few steps; 0.05 s is
  // three frames.
  roof->partJoint->setBreakForce(0);
  w.seconds(0.05f);
  ASSERT_FALSE(roof->partJoint) << "the roof broke off";
  // Thrown back onto the plateau behind the car, where it lands the right way up and comes to rest.
  roof->getComponent<Rigidbody>()->setVelocity({-7, 9, 0});
  w.seconds(4);
  // The height check below holds only over the plateau, so the roof must have come down on it,
  // clear of the edge at x -30 and behind the car.
  ASSERT_GT(roof->transform().position().x, -29);
  ASSERT_LT(roof->transform().position().x, -2);
  for (SpriteRenderer* s : roof->object().getComponentsInChildren<SpriteRenderer>()) {
    Vec2 size = s->size(), pivot = s->sprite()->options.pivot;
    // Corners are given as fractions of the sprite and measured from its pivot: with a size of 2
    // by 1 and a pivot at the middle, corner (1, 0) lies at (1, -0.5).
    for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
      Vec3 local{(c.x - pivot.x) * size.x, (c.y - pivot.y) * size.y, 0};
      const Transform& t = s->transform();
      // Scale is applied before rotation and position, the order a transform uses, so a tilted
      // part's corners land where they are drawn.
      Vec3 world = t.position() + t.rotation() * Vec3{local.x * t.lossyScale().x, local.y * t.lossyScale().y, 0};
      // The margin of 0.1 allows for slight sinking at rest: a corner may go down to 27.9, no
      // further.
      EXPECT_GT(world.y, kPlateauTop - 0.1f) << s->object().name() << " reaches into the ground";
    }
  }
}

TEST(VehicleContent, BrokenDefinitionsSayWhereAndWhat) {
  struct Case {
    const char* json;
    const char* path;
  };
  // Each row carries one defect and the path where it must be reported. A bad value is reported at
  // its own field, while a part with no shape, or with two, is reported at the part itself. The
  // friction rows cover a value below the range, one above it and one of the wrong type.
  const Case cases[] = {
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": []})", "/parts"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1], "mass": -1}]})", "/parts/0/mass"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A"}]})", "/parts/0"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "circle": 1, "box": [1, 1]}]})", "/parts/0"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1]}, {"name": "B", "parent": "C", "box": [1, 1]}]})", "/parts/1/parent"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "kind": "Tank", "parts": [{"name": "A", "box": [1, 1]}]})", "/kind"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1], "colour": "#fff"}]})", "/parts/0/colour"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1], "joint": "glue"}]})", "/parts/0/joint"},
      {R"({"template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1]}]})", "/id"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1], "friction": -0.1}]})", "/parts/0/friction"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1], "friction": 11}]})", "/parts/0/friction"},
      {R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1], "friction": "grippy"}]})", "/parts/0/friction"},
  };
  for (const Case& c : cases) {
    ContentProblems problems;
    EXPECT_FALSE(parseVehicle(nlohmann::json::parse(c.json), "bad.json", problems)) << c.json;
    bool found = false;
    // Other problems may be listed as well; one with both the right file and the right path is
    // enough.
    for (auto& p : problems) found = found || (p.file == "bad.json" && p.path == c.path);
    EXPECT_TRUE(found) << c.json << " should report " << c.path;
  }
  ContentProblems none;
  // The same minimal definition without a defect must parse with no problems, which shows that the
  // rows above fail because of their defects and not because of the shared base.
  EXPECT_TRUE(parseVehicle(nlohmann::json::parse(R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1]}]})"), "ok.json", none));
  EXPECT_TRUE(none.empty());
}

}  // namespace tumble::test
