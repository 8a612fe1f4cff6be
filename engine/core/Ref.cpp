/*
 * Numbers objects from 1 and clears the life block on destruction, so Refs read none.
 */
#include "engine/core/Ref.h"


namespace tumble {

static uint64_t nextInstanceId() {
  static uint64_t next = 0;
  return ++next;
}

Object::Object() : id_(nextInstanceId()), life_(std::make_shared<LifeBlock>()) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace tumble
