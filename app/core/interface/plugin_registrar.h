#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zunaro {

// Base of the platform plug-ins that the host registers and the application
// looks up by kind. Each kind names itself with kRegistrationName.
class PlatformPlugin {
 public:
  virtual ~PlatformPlugin() = default;
};

class PluginRegistrar {
 public:
  void registerPlugin(std::string name, std::unique_ptr<PlatformPlugin> plugin) {
    plugins_.emplace_back(std::move(name), std::move(plugin));
  }

  // Registration names in the order the plug-ins were registered.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    out.reserve(plugins_.size());
    for (const auto& entry : plugins_) out.push_back(entry.first);
    return out;
  }

  // The plug-in of a kind, or null when none was registered (tests register
  // only what they need).
  template <class T>
  T* find() const {
    for (const auto& entry : plugins_) {
      if (entry.first == T::kRegistrationName) return static_cast<T*>(entry.second.get());
    }
    return nullptr;
  }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<PlatformPlugin>>> plugins_;
};

}  // namespace zunaro
