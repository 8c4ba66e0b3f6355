#include "singleton/configurations_singleton.h"

#include <QtGlobal>

#include "main/app_scope.h"
#include "singleton/preferences_store.h"

namespace zunaro {

ConfigurationsSingleton::ConfigurationsSingleton(StoreOpener opener) : opener_(std::move(opener)) {}

ConfigurationsSingleton::~ConfigurationsSingleton() = default;

ConfigurationsSingleton& ConfigurationsSingleton::instance() {
  AppScope* scope = AppScope::current();
  // Preferences read before start-up made the scope are a programming error.
  if (scope == nullptr) qFatal("ConfigurationsSingleton used without an AppScope");
  return scope->get<ConfigurationsSingleton>();
}

QCoro::Task<void> ConfigurationsSingleton::initializeShared() {
  // The file is small and read without suspending, so two callers can never
  // interleave here: the first opens, every other finds it open.
  store();
  co_return;
}

PreferencesStore& ConfigurationsSingleton::shared() {
  return instance().store();
}

PreferencesStore& ConfigurationsSingleton::store() {
  if (!store_) {
    store_ = opener_ ? opener_() : std::make_unique<PreferencesStore>();
    if (!store_) store_ = std::make_unique<PreferencesStore>();
  }
  return *store_;
}

}  // namespace zunaro
