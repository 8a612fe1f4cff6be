/*
 * Checks how long the last tapped index lives: the value set through Instance() survives a scene
 * load, but once that engine is gone a new one starts again from 0.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/ui/MainGameManager.h"

namespace tumble::test {
namespace {

TEST(MainGameManager, TheLastTappedEntryLastsAcrossScenesAndNotIntoTheNextSession) {
  {
    Engine session;
    session.scenes().registerScene("a", [](Scene&) {});
    MainGameManager::Instance().IndexID = 4;
    session.scenes().load("a");
    session.runFrames(2);
    EXPECT_EQ(MainGameManager::Instance().IndexID, 4) << "a scene load keeps it";
  }
  Engine next;
  EXPECT_EQ(MainGameManager::Instance().IndexID, 0) << "a new session starts from none tapped";
}

}  // namespace
}  // namespace tumble::test
