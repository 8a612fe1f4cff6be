#pragma once
// Multicast event: listeners are called in the order they were added. Adding or removing listeners
// while the event is being raised is safe: a removed listener is not called again, an added one is
// called from the next raise on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tumble {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint64_t;

  /// Returns an id for `remove`.
  Id add(Listener fn) {
    Id id = ++shared_->nextId;
    shared_->entries.push_back({id, std::move(fn)});
    return id;
  }
  void remove(Id id) {
    for (auto& e : shared_->entries)
      if (e.id == id) e.fn = nullptr;
    compact(*shared_);
  }
  void clear() {
    for (auto& e : shared_->entries) e.fn = nullptr;
    compact(*shared_);
  }
  bool hasListeners() const {
    for (auto& e : shared_->entries)
      if (e.fn) return true;
    return false;
  }
  void raise(Args... args) {
    // Holding the shared state keeps raising safe even if a listener destroys this event's owner.
    auto keep = shared_;
    ++keep->raising;
    size_t n = keep->entries.size();
    for (size_t i = 0; i < n; ++i) {
      if (keep->entries[i].fn) {
        auto fn = keep->entries[i].fn;  // copy: a listener may remove itself
        fn(args...);
      }
    }
    --keep->raising;
    compact(*keep);
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  struct Shared {
    std::vector<Entry> entries;
    Id nextId = 0;
    int raising = 0;
  };
  static void compact(Shared& s) {
    if (s.raising == 0) std::erase_if(s.entries, [](const Entry& e) { return !e.fn; });
  }
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace tumble
