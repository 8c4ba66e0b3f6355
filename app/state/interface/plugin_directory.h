#pragma once

#include "interface/plugin_registrar.h"

namespace zunaro {

// Where the application finds the platform plug-ins the host registered (a
// service of AppScope). The entry point hands it the host's registrar; tests
// hand it one holding fakes. Without a registrar every look-up is null.
class PluginDirectory {
 public:
  void setRegistrar(const PluginRegistrar* registrar) { registrar_ = registrar; }

  template <class T>
  T* find() const {
    return registrar_ ? registrar_->find<T>() : nullptr;
  }

 private:
  const PluginRegistrar* registrar_{};
};

}  // namespace zunaro
