/*
 * Builds objects from a catalogue entry through a template registered with the engine. The fixture
 * registers a small builder and fills in an entry that names it; the tests then call create on the
 * entry and look at the object returned, or at the log when the name is unknown.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/InstantiateObject.h"

namespace tumble::test {
namespace {

struct Gadget : InstantiateObject {
  bool awoken = false;
  void awake() override { awoken = true; }
};

struct InstantiateObjectTest : ::testing::Test {
  Engine engine;
  InstantiateObject entry;  // a catalogue entry: detached, standing for the template
  void SetUp() override {
    // The builder puts a Gadget on the root it returns, which is where the test looks for the
    // catalogue values.
    engine.templates().add("gadget2", {{"wheels", 2}}, [](const nlohmann::json&, Transform* parent) -> SceneObject& {
      SceneObject& root = SceneObject::create("Gadget", parent);
      root.addComponent<Gadget>();
      SceneObject::create("Part", &root.transform());
      return root;
    });
    entry.id = 2;
    entry.price = 1500;
    entry.itemName = "Sport Bike";
    entry.itemNameZH = "运动摩托";
    entry.templateName = "gadget2";
  }
};

TEST_F(InstantiateObjectTest, CreateBuildsTheTemplateAndHandsOverTheCatalogueValues) {
  SceneObject* made = entry.create(Vec3{3, 4, 0});
  ASSERT_NE(made, nullptr);
  auto* gadget = made->getComponent<Gadget>();
  ASSERT_NE(gadget, nullptr);
  EXPECT_TRUE(gadget->awoken) << "the creation step has run when create returns";
  EXPECT_EQ(gadget->id, 2);
  EXPECT_EQ(gadget->price, 1500);
  EXPECT_EQ(gadget->itemName, "Sport Bike");
  EXPECT_EQ(gadget->itemNameZH, "运动摩托");
  EXPECT_EQ(gadget->templateName, "gadget2");
  // The one child is the builder's "Part".
  EXPECT_EQ(made->children().size(), 1u);
}

TEST_F(InstantiateObjectTest, AnUnknownTemplateGivesNoObjectAndSaysWhich) {
  entry.templateName = "vehicle99";
  LogCapture log;
  // Keeps the expected message off the console. The switch outlives this test unless it is turned
  // back on below.
  log::setStderr(false);
  EXPECT_EQ(entry.create(), nullptr);
  log::setStderr(true);
  EXPECT_TRUE(log.contains("vehicle99"));
}

}  // namespace
}  // namespace tumble::test
