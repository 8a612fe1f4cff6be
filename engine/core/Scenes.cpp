/*
 * Records scene loads and carries them out later: load and loadAsync only store what was asked
 * for, and endOfFrame takes it up and hands it to performLoad, which deletes the old scenes before
 * it builds the new one. The lookups walk the list made by loaded, so matches in the persistent
 * scene come first.
 */
#include "engine/core/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble {

Scenes::Scenes(Engine& engine) : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

Scenes::~Scenes() = default;

void Scenes::registerScene(std::string name, Builder build, std::vector<Step> preparation) {
  // Registering a name again replaces its builder and steps.
  definitions_[std::move(name)] = Definition{std::move(build), std::move(preparation)};
}

bool Scenes::has(const std::string& name) const { return definitions_.count(name) != 0; }

void Scenes::load(const std::string& name, std::any request) {
  if (!has(name)) {
    logLine("cannot load scene '" + name + "': no scene of that name is registered");
    return;
  }
  // One slot only: a second load in the same frame replaces the first, request included.
  pendingLoad_ = name;
  pendingRequest_ = std::move(request);
}

std::shared_ptr<AsyncLoad> Scenes::loadAsync(const std::string& name, std::any request) {
  auto state = std::make_shared<AsyncLoad>();
  state->scene = name;
  if (!has(name)) {
    logLine("cannot load scene '" + name + "': no scene of that name is registered");
    return state;
  }
  pendingAsync_.push_back({state, std::move(request), 0});
  return state;
}

Scene& Scenes::active() {
  if (building_) return *building_;
  if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>("Untitled"));
  return *scenes_.back();
}

std::vector<Scene*> Scenes::loaded() const {
  std::vector<Scene*> out{persistent_.get()};
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

SceneObject* Scenes::findWithTag(const std::string& tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

static void collectTagged(SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out) {
  // The walk starts at the roots and stops at an inactive object, so checking activeSelf covers
  // the whole chain of parents.
  if (!o.activeSelf()) return;
  if (o.compareTag(tag) && !o.isDestroyRequested()) out.push_back(&o);
  for (auto& c : o.children()) collectTagged(*c, tag, out);
}

std::vector<SceneObject*> Scenes::findAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (Scene* s : loaded())
    for (auto& r : s->roots()) collectTagged(*r, tag, out);
  return out;
}

SceneObject* Scenes::find(const std::string& path) const {
  for (Scene* s : loaded()) {
    SceneObject* o = s->find(path);
    // An inactive match does not end the search; the next scene may hold an active object at the
    // same path.
    if (o && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

void Scenes::performLoad(const std::string& name, std::any request) {
  const Definition& def = definitions_.at(name);
  // Moved out first, so loaded no longer lists the old scenes while they are being deleted.
  auto old = std::move(scenes_);
  scenes_.clear();
  for (auto& s : old) engine_.deleteScene(*s);
  old.clear();

  scenes_.push_back(std::make_unique<Scene>(name));
  Scene& scene = *scenes_.back();
  // Set before the builder runs, since the builder may read it.
  scene.request_ = std::move(request);
  building_ = &scene;
  engine_.beginCreation();
  def.build(scene);
  building_ = nullptr;
  engine_.endCreation();
  sceneLoaded.raise(scene);
  if (!firstLoadDone_) {
    firstLoadDone_ = true;
    // Taken into a local, so a hook that adds another does not change the list being walked.
    auto hooks = std::move(startHooks_);
    for (auto& h : hooks) h();
  }
}

void Scenes::endOfFrame() {
  if (!pendingLoad_.empty()) {
    std::string name = std::move(pendingLoad_);
    // Emptied before the load runs, so a load asked for by the builder or a listener stays pending
    // for the next frame's end.
    pendingLoad_.clear();
    std::any request = std::move(pendingRequest_);
    pendingRequest_.reset();
    pendingAsync_.clear();  // a direct load wins over one still preparing
    performLoad(name, std::move(request));
    return;
  }
  if (pendingAsync_.empty()) return;
  PendingAsync& p = pendingAsync_.front();
  const Definition& def = definitions_.at(p.state->scene);
  if (p.nextStep < def.preparation.size()) {
    def.preparation[p.nextStep++]();
    // The extra one stands for the build itself: with 3 steps progress goes 0.25, 0.5, 0.75, and
    // reaches 1 only after performLoad.
    p.state->progress = static_cast<float>(p.nextStep) / static_cast<float>(def.preparation.size() + 1);
    return;
  }
  auto state = p.state;
  std::any request = std::move(p.request);
  pendingAsync_.erase(pendingAsync_.begin());
  performLoad(state->scene, std::move(request));
  state->progress = 1.0f;
  state->isDone = true;
}

void Scenes::unloadAll() {
  auto old = std::move(scenes_);
  scenes_.clear();
  // Last loaded goes first; the persistent scene follows after all of them.
  for (auto it = old.rbegin(); it != old.rend(); ++it) engine_.deleteScene(**it);
  engine_.deleteScene(*persistent_);
}

}  // namespace tumble
