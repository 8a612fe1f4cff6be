/*
 * Turns hard hits on the doll's parts into a short countdown that slows the rate at which frames
 * are shown. The part listeners only record a hit and arm the countdown; update() applies one pace
 * value per frame and hands the rate back when the countdown is spent. update() also spots a
 * changed doll, ending a running stop before moving the listeners over.
 */
#include "game/run/HitStop.h"

#include <iterator>

#include "engine/core/Engine.h"
#include "game/core/GameRun.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

// With a break force of 100, a first hit of 99 fails and 100 passes; after that the next must
// reach 125.
bool HitStop::stops(int damage, int partBreakForce, int hardestSoFar) {
  if (partBreakForce <= 0 || static_cast<float>(damage) < kFromShare * static_cast<float>(partBreakForce)) return false;
  return hardestSoFar <= 0 || static_cast<float>(damage) >= kHarder * static_cast<float>(hardestSoFar);
}

void HitStop::follow(Doll* doll) {
  unfollow();
  doll_ = doll;
  hardest_ = 0;
  if (!doll) return;
  Ref<HitStop> self(this);
  for (const Ref<DollPart>& part : doll->partOrder) {
    if (!part) continue;
    uint64_t id = part->OnHit.add([self](int damage, DollPart* p) {
      if (self) self->onHit(damage, p);
    });
    listeners_.push_back({part, id});
  }
}

void HitStop::unfollow() {
  for (Listener& l : listeners_)
    if (l.part) l.part->OnHit.remove(l.id);
  listeners_.clear();
}

void HitStop::onHit(int damage, DollPart* part) {
  Doll* doll = part ? part->doll() : nullptr;
  if (!run || !doll || !run->simulating() || run->replaying || !PlayerPersistentData::Slow()) return;
  if (!stops(damage, doll->tuning.partBreakForce, hardest_)) return;
  // Only a hit that stops the picture raises the mark, so slightly harder hits in between don't
  // push the threshold up.
  hardest_ = damage;
  framesLeft_ = static_cast<int>(std::size(kPace));
}

void HitStop::end() {
  framesLeft_ = 0;
  if (!pacing_) return;
  pacing_ = false;
  if (!run || !run->replaying) Engine::current().pacing().rate = 1;
}

void HitStop::update() {
  Doll* doll = run ? run->currentDoll.get() : nullptr;
  // A new run brings a new doll: its hardest hit starts from nothing.
  if (doll != doll_.get()) {
    end();
    follow(doll);
  }
  if (framesLeft_ <= 0) {
    if (pacing_) end();
    return;
  }
  if (!run || run->State() == GAMESTATE::PAUSE || run->replaying || !run->simulating()) return end();
  // Counts forward through the table as framesLeft_ falls: 6 left reads entry 0, 1 left reads
  // entry 5.
  Engine::current().pacing().rate = kPace[std::size(kPace) - static_cast<size_t>(framesLeft_)];
  pacing_ = true;
  --framesLeft_;
}

void HitStop::onDestroy() {
  end();
  unfollow();
}

}  // namespace tumble
