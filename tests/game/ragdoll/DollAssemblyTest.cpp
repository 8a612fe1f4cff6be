// A doll made from its template: parts, looks, sounds, markers.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/DollDefinition.h"
#include "game/ragdoll/DontGoThroughThings.h"
#include "game/ragdoll/FaceTexture.h"
#include "DollWorld.h"

namespace tumble::test {
namespace {

TEST(DollAssembly, EveryBodyGetsAPartAGuardAndASoundObjectAndIsHeldToThePlane) {
  DollWorld w;
  Doll& d = w.doll();
  ASSERT_EQ(d.parts.size(), 14u);
  for (const std::string& name : dollPartNames()) {
    DollPart& p = d.getPart(name);
    SCOPED_TRACE(name);
    // The mask is compared as a whole, so a part with one constraint more or one less fails here.
    EXPECT_EQ(p.rigidbody->constraints(), 56);
    EXPECT_TRUE(p.rigidbody->isKinematic()) << "posed, not physical, before the launch";
    auto* guard = p.getComponent<DontGoThroughThings>();
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->layerMask, d.groundLayer);
    ASSERT_TRUE(p.hitAudio && p.boneBreakAudio);
    EXPECT_NE(p.hitAudio.get(), p.boneBreakAudio.get());
    EXPECT_TRUE(p.hitAudio->clip() && p.boneBreakAudio->clip());
    EXPECT_EQ(p.doll(), &d);
    bool trunk = name == "Head" || name == "Hip" || name == "Spine" || name == "Chest";
    // The trunk names are tested first, then any name containing "Foot". So "Chest" expects 1.25,
    // "LeftFoot" 0.75, and "LeftHand", which matches neither, 1.0.
    EXPECT_FLOAT_EQ(p.partDamageMulti, trunk ? 1.25f : name.find("Foot") != std::string::npos ? 0.75f : 1.0f)
        << "the skeleton's multiplier";
    ASSERT_TRUE(p.boneSpite);
    EXPECT_FALSE(p.boneSpite->activeSelf());
    // child(2) counts from 0, so the order of a part's children matters: one more child in front
    // would shift the marker. The tear test in DollDamageTest.cpp finds the marker by the same
    // index.
    EXPECT_EQ(p.transform().child(2).object().name(), "BloodPoint") << "the third child marks where blood leaves";
    if (name == "Hip") {
      EXPECT_FALSE(p.partHingeJoint);
      // The hip has no joint, and a missing joint is what marks a part as torn. With the flag set
      // from the start, that absence is not taken for a new tear.
      EXPECT_TRUE(p.teared) << "the root never reports a tear";
    } else {
      ASSERT_TRUE(p.partHingeJoint);
      EXPECT_FALSE(p.teared);
      // One tuning value serves as both force and torque limit. It is cast because the joint keeps
      // floats.
      EXPECT_FLOAT_EQ(p.partHingeJoint->breakForce(), static_cast<float>(d.tuning.partJointBreakForce));
      EXPECT_FLOAT_EQ(p.partHingeJoint->breakTorque(), static_cast<float>(d.tuning.partJointBreakForce));
      ASSERT_TRUE(p.connected);
      // The link to the neighbour is held twice, as a DollPart and as the joint's body. Both must
      // name the same part.
      EXPECT_EQ(p.connected->rigidbody.get(), p.partHingeJoint->connectedBody());
    }
  }
  EXPECT_EQ(d.hip.get(), &d.getPart("Hip"));
  EXPECT_EQ(d.findPart("Nose"), nullptr);
  EXPECT_EQ(d.transformToFollow(), &d.getPart("Spine").transform());
  EXPECT_TRUE(d.scream->clip() && d.ouch->clip());
  EXPECT_EQ(d.Holders.size(), 3u);
  for (auto& h : d.Holders) EXPECT_TRUE(h->parent()->getComponent<DollPart>()) << "grip points hang on parts";
}

TEST(DollAssembly, LeftPartsTakeTheSecondColourAndDrawBehindRightOnesInFront) {
  DollWorld w(TestLevel::Ground, 4);  // the clown: two clearly different colours
  Doll& d = w.doll();
  // With two equal colours the tint checks below would pass even if left and right were mixed up.
  ASSERT_NE(d.mainColor, d.alterColor);
  for (const std::string& name : dollPartNames()) {
    DollPart& p = d.getPart(name);
    bool left = name.find("Left") != std::string::npos, right = name.find("Right") != std::string::npos;
    EXPECT_EQ(p.baseColor, left ? d.alterColor : d.mainColor) << name;
    for (auto& s : p.listSprite) {
      if (s->object().name() == "rrr") continue;
      // "LeftArm" expects 0, "Chest" 5 and "RightArm" 10, so the trunk lies between the two sides.
      EXPECT_EQ(s->sortingOrder, left ? 0 : right ? 10 : 5) << name;
      EXPECT_EQ(s->color, p.baseColor) << name;
    }
  }
  // "rrr" pictures (the face, the hands' skin, the shoes) keep their own look through a tint.
  DollPart& head = d.getPart("Head");
  head.setColor(Color(0, 0, 1));
  int own = 0;
  for (auto& s : head.listSprite)
    if (s->object().name() == "rrr") {
      ++own;
      EXPECT_NE(s->color, Color(0, 0, 1));
    }
  // Without this count the loop above would also pass on a head that has no "rrr" picture.
  EXPECT_GE(own, 1);
}

TEST(DollAssembly, TheCustomFaceShowsExactlyWhenAPictureIsGiven) {
  DollWorld w;
  Doll& d = w.doll();
  ASSERT_TRUE(d.dollCustomFace);
  EXPECT_FALSE(d.dollCustomFace->activeSelf()) << "nothing supplies a face, so it stays hidden";
  FaceTexture face;
  d.SetFace(&face, 2.0f);
  EXPECT_TRUE(d.dollCustomFace->activeSelf());
  // The second argument of SetFace is width over height: at 2.0 the face is twice as wide as it is
  // high.
  EXPECT_FLOAT_EQ(d.dollFace->size().x, 2.0f * d.dollFace->size().y);
  d.SetFace(nullptr, 1.0f);
  EXPECT_FALSE(d.dollCustomFace->activeSelf());
}

TEST(DollAssembly, WithoutAVehicleThePushMarkerShows) {
  DollWorld w;
  ASSERT_TRUE(w.doll().pushStart);
  EXPECT_TRUE(w.doll().pushStart->activeSelf());
  EXPECT_EQ(w.doll().savedPrefix, "NoVehicle");
  EXPECT_EQ(w.doll().anima->currentState(), "NoVehicle0");
}

TEST(DollAssembly, ThePartsNeverCollideWithEachOtherAndAHazardCanBeIgnoredByAll) {
  DollWorld w;
  Doll& d = w.doll();
  Collider* head = d.getPart("Head").getComponent<Collider>();
  for (auto& p : d.partOrder) {
    // Pairs with the head are what this loop checks; the head against itself is skipped.
    if (p.get() != &d.getPart("Head")) {
      EXPECT_TRUE(Physics::getIgnoreCollision(*head, *p->getComponent<Collider>()));
    }
  }
  SceneObject& blade = SceneObject::create("Blade");
  Collider& c = blade.addComponent<BoxCollider>(Vec3{1, 1, 1});
  // The call goes to one hand, yet the loop after it expects the collider to be ignored by the
  // whole doll.
  d.getPart("LeftHand").IgnoreCollider(&c);
  for (auto& p : d.partOrder) EXPECT_TRUE(Physics::getIgnoreCollision(c, *p->getComponent<Collider>()));
  // The launch comes first because the parts are kinematic until then, and a doll at rest would
  // prove nothing about NoVelocity.
  w.launch(1);
  d.NoVelocity();
  for (auto& p : d.partOrder) EXPECT_EQ(p->rigidbody->velocity().length(), 0);
}

TEST(DollAssembly, TheGameSpeedSetsThePitchOfEverySound) {
  DollWorld w;
  w.launch(0);
  GameTimeManager::instance()->slowTime(0.5f);
  Doll& d = w.doll();
  // At half speed the pitch is 0.75, not 0.5: the sound drops by less than the game slows.
  EXPECT_FLOAT_EQ(d.scream->pitch(), 0.75f);
  EXPECT_FLOAT_EQ(d.ouch->pitch(), 0.75f);
  for (auto& p : d.partOrder) EXPECT_FLOAT_EQ(p->hitAudio->pitch(), 0.75f);
  // Long enough for the slow motion to run out, after which the pitch must be back at 1.
  w.seconds(1.2f);
  EXPECT_FLOAT_EQ(d.scream->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(d.getPart("Head").boneBreakAudio->pitch(), 1.0f);
}

}  // namespace
}  // namespace tumble::test
