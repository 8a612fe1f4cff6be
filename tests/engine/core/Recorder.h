/*
 * Each entry is the recorder's name, a dot and the call, such as "A.awake". The journal is held by
 * reference, so it must outlive the recorders, whose teardown still appends to it.
 */
#pragma once
// A behaviour that writes every lifecycle call into a shared journal, for order tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace tumble::test {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
 public:
  Recorder(Journal& j, std::string name) : journal_(j), name_(std::move(name)) {}
  std::function<void()> onAwake;

 protected:
  void awake() override {
    note("awake");
    // Runs after the entry is written, so whatever the hook creates is journaled behind it.
    // Calling an empty std::function would throw, hence the test.
    if (onAwake) onAwake();
  }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  void note(const char* what) { journal_.push_back(name_ + "." + what); }
  Journal& journal_;
  std::string name_;
};

}  // namespace tumble::test
