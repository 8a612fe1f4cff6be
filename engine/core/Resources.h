#pragma once
// Resources by name: text assets (from the content folder or registered in code) and typed assets
// that later modules register (sprites, clips). An unknown name logs one clear line and gives none.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

namespace tumble {

class Resources {
 public:
  /// Folder that text resources are read from: "My/lang" is looked up as
  /// `<root>/My/lang`, then with ".txt" and ".json" appended.
  void setContentRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& contentRoot() const { return root_; }

  void addText(std::string name, std::string text) { texts_[std::move(name)] = std::move(text); }
  /// The text asset, or none (with a log line).
  std::optional<std::string> text(const std::string& name);
  bool hasText(const std::string& name);

  template <class T>
  void add(const std::string& name, std::shared_ptr<T> asset) {
    typed_[typeid(T)][name] = std::const_pointer_cast<std::remove_const_t<T>>(std::move(asset));
  }
  /// The asset of type T, or null; `quiet` skips the log line (for optional lookups).
  template <class T>
  std::shared_ptr<T> get(const std::string& name, bool quiet = false) const {
    auto t = typed_.find(typeid(T));
    if (t != typed_.end()) {
      auto it = t->second.find(name);
      if (it != t->second.end()) return std::static_pointer_cast<T>(it->second);
    }
    if (!quiet) reportMissing(name, typeid(T).name());
    return nullptr;
  }
  template <class T>
  bool has(const std::string& name) const {
    auto t = typed_.find(typeid(T));
    return t != typed_.end() && t->second.count(name);
  }

 private:
  void reportMissing(const std::string& name, const char* type) const;
  std::optional<std::filesystem::path> locate(const std::string& name) const;
  std::filesystem::path root_;
  std::map<std::string, std::string> texts_;
  std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> typed_;
};

}  // namespace tumble
