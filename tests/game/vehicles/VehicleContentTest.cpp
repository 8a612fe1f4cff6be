// The vehicle content: every template agrees with the catalogue, names a pose set the doll has,
// and in every pose of that set the doll takes hold of the vehicle's parts at the launch; broken
// definitions are reported with the place and what is wrong.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/Catalogue.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/DollPart.h"
#include "game/vehicles/VehicleDefinition.h"
#include "game/vehicles/VehiclePart.h"
#include "game/vehicles/VehicleTemplates.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {

TEST(VehicleContent, EveryTemplateAgreesWithTheCatalogue) {
  ContentProblems problems;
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
    EXPECT_EQ(d.prefix, DollAnima::poseTable()[static_cast<size_t>(d.id) + 1].first) << "one pose set per vehicle id";
  }
}

TEST(VehicleContent, InEveryPoseTheDollHoldsOnToTheVehicle) {
  for (int id = 0; id < 11; ++id) {
    int poses = 0;
    {
      GameWorld w;
      w.choose(id);
      poses = w.doll().anima->getMaxPose(w.vehicle().prefix);
    }
    ASSERT_GT(poses, 0) << id;
    for (int pose = 0; pose < poses; ++pose) {
      GameWorld w;
      w.choose(id, pose);
      EXPECT_EQ(w.doll().currentPose, pose);
      w.launch(1);
      int onParts = 0;
      for (auto& j : w.doll().holderJoints)
        if (j && j->connectedBody() && j->connectedBody()->object().getComponent<VehiclePart>()) ++onParts;
      EXPECT_GE(onParts, 1) << "vehicle " << id << " pose " << pose;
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
  EXPECT_EQ(def->parts[0].friction, std::nullopt);
  EXPECT_EQ(def->parts[1].friction, 2.0f);
  SceneObject& root = buildVehicle(*def, nullptr);
  Transform* body = root.transform().find("Body");
  Transform* wheel = body ? body->find("Wheel") : nullptr;
  ASSERT_TRUE(body && wheel);
  EXPECT_EQ(body->object().getComponent<Collider>()->friction(), 0.5f) << "left at the physics' default";
  EXPECT_EQ(wheel->object().getComponent<Collider>()->friction(), 2.0f);
}

TEST(VehicleContent, BrokenDefinitionsSayWhereAndWhat) {
  struct Case {
    const char* json;
    const char* path;
  };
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
    for (auto& p : problems) found = found || (p.file == "bad.json" && p.path == c.path);
    EXPECT_TRUE(found) << c.json << " should report " << c.path;
  }
  ContentProblems none;
  EXPECT_TRUE(parseVehicle(nlohmann::json::parse(R"({"id": 0, "template": "v", "prefix": "Bicycle", "parts": [{"name": "A", "box": [1, 1]}]})"), "ok.json", none));
  EXPECT_TRUE(none.empty());
}

}  // namespace tumble::test
