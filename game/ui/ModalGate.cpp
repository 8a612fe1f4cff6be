/*
 * Keeps two lists: the panels shown, stamped in the order they opened, and the panels waiting for
 * a turn. A `ModalPanel` reports itself through `opened` and `closed` as its object is enabled or
 * disabled, while `open` either shows a panel or queues it. `draw` then settles each frame: it
 * prunes, sends surplus modals back to the queue and opens at most one waiting panel. The shown
 * list may hold stale entries between frames, so queries test each entry again.
 */
#include "game/ui/ModalGate.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"

namespace tumble {

void ModalPanel::onEnable() {
  // Enabled before its start, such a panel is not counted yet; `start` reports it instead.
  if (hidesAsItStarts && !started_) return;
  ModalGate::current().opened(*this);
}

void ModalPanel::start() {
  started_ = true;
  // Shown from the build on, it counts from here; the popup's own start may hide it at once.
  if (hidesAsItStarts) ModalGate::current().opened(*this);
}

void ModalPanel::onDisable() {
  // While the engine is torn down the gate may be gone already.
  if (Engine* e = Engine::currentOrNull())
    if (ModalGate* gate = e->findService<ModalGate>()) gate->closed(*this);
}

ModalPanel& markPanel(SceneObject& panel, PanelKind kind) {
  ModalPanel& m = panel.addComponent<ModalPanel>();
  m.kind = kind;
  return m;
}

ModalGate& ModalGate::current() { return Engine::current().service<ModalGate>(); }

void ModalGate::opened(ModalPanel& p) {
  // Removing the old entry first keeps one entry per panel and gives a reopened panel a fresh,
  // later stamp.
  closed(p);
  shown_.push_back({&p, ++stamps_});
  // A panel shown by other means no longer needs its turn; left in the queue, it would open again
  // after being closed.
  cancel(p.object());
}

void ModalGate::closed(ModalPanel& p) {
  std::erase_if(shown_, [&p](const Shown& s) { return !s.panel || s.panel.get() == &p; });
}

void ModalGate::prune() {
  std::erase_if(shown_, [](const Shown& s) { return !s.panel || !s.panel->object().activeInHierarchy(); });
  std::erase_if(waiting_, [](const Waiting& w) { return !w.panel; });
}

std::vector<SceneObject*> ModalGate::openOf(PanelKind kind) const {
  std::vector<const Shown*> found;
  for (const Shown& s : shown_)
    if (s.panel && s.panel->kind == kind && s.panel->enabled() && s.panel->object().activeInHierarchy())
      found.push_back(&s);
  std::sort(found.begin(), found.end(), [](const Shown* a, const Shown* b) { return a->stamp < b->stamp; });
  std::vector<SceneObject*> out;
  for (const Shown* s : found) out.push_back(&s->panel->object());
  return out;
}

std::vector<SceneObject*> ModalGate::openModals() const { return openOf(PanelKind::Modal); }

std::vector<SceneObject*> ModalGate::openScreens() const { return openOf(PanelKind::Screen); }

bool ModalGate::quiet() const {
  if (!openModals().empty() || !openScreens().empty()) return false;
  // On a host that is not a `DesktopHost` the cast gives null, and no video counts as playing.
  auto* host = dynamic_cast<DesktopHost*>(&HostActivity::shared());
  return !(host && host->videoPlaying());
}

bool ModalGate::allowed(Arrival arrival) const {
  // A panel the player asked for is held back only by a modal, not by a screen or a video.
  return arrival == Arrival::Unasked ? quiet() : openModals().empty();
}

void ModalGate::open(SceneObject& panel, Arrival arrival) {
  if (panel.activeSelf()) return;
  // A popup that comes unasked waits for the frame's end, after every tap of the frame has had
  // its say: a shop opened in the same frame still keeps it back.
  if (arrival == Arrival::Asked && allowed(arrival)) {
    // `opened` cancels too, but only for objects that carry a `ModalPanel`; this covers the
    // others.
    cancel(panel);
    panel.setActive(true);
    return;
  }
  // A repeated request keeps the panel's first place in the queue and its first arrival kind.
  for (const Waiting& w : waiting_)
    if (w.panel.get() == &panel) return;
  waiting_.push_back({&panel, arrival});
  std::vector<SceneObject*> modals = openModals();
  logLine("popup waits: " + panel.name() + (modals.empty() ? std::string() : " (open: " + describe(modals) + ")"));
}

bool ModalGate::waiting(const SceneObject& panel) const {
  return std::any_of(waiting_.begin(), waiting_.end(), [&panel](const Waiting& w) { return w.panel.get() == &panel; });
}

bool ModalGate::anyWaiting() const {
  return std::any_of(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return bool(w.panel); });
}

void ModalGate::cancel(const SceneObject& panel) {
  std::erase_if(waiting_, [&panel](const Waiting& w) { return w.panel.get() == &panel; });
}

std::string ModalGate::describe(const std::vector<SceneObject*>& panels) {
  std::string s;
  for (SceneObject* p : panels) s += (s.empty() ? "" : ", ") + p->name();
  return s.empty() ? "none" : s;
}

void ModalGate::draw() {
  prune();
  // A modal shown straight while another was open goes back to wait behind it, in the order shown.
  std::vector<SceneObject*> modals = openModals();
  // Goes from the newest modal down to index 1, so the oldest stays. With A, B, C open, C is
  // pushed to the front and then B before it, leaving B, C at the head of the queue.
  for (size_t i = modals.size(); i-- > 1;) {
    SceneObject* late = modals[i];
    logLine("popup waits: " + late->name() + " (open: " + modals.front()->name() + ")");
    late->setActive(false);
    waiting_.push_front({late, Arrival::Asked});
  }
  // Takes the first entry allowed now, not simply the first: with a shop open, an unasked popup is
  // passed over and an asked one behind it opens. It stops after one, since that panel changes
  // what is allowed.
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
    if (allowed(it->arrival)) {
      // The entry is copied and erased before the panel is shown, because showing it can reach
      // `cancel`, which edits this queue and would invalidate the iterator.
      Ref<SceneObject> next = it->panel;
      waiting_.erase(it);
      if (next && !next->activeSelf()) next->setActive(true);
      break;
    }
  std::string now = describe(openModals());
  // Logs only changes. `describe` gives "none" for an empty list, the same as the initial value,
  // so a start without modals logs nothing.
  if (now != lastLogged_) logLine("modals open: " + now);
  lastLogged_ = now;
}

}  // namespace tumble
