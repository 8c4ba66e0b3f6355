#include "singleton/configurations_singleton.h"

#include <QtGlobal>

#include "main/app_scope.h"
#include "main/scope_error_logger.h"
#include "singleton/preferences_store.h"

namespace zunaro {
namespace {

// The application's file, reporting its problems to the scope's error log.
std::unique_ptr<PreferencesStore> openDefaultStore() {
  PreferencesStore::Options options;
  options.logger = &errorLogger();
  return std::make_unique<PreferencesStore>(std::move(options));
}

}  // namespace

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
    store_ = opener_ ? opener_() : openDefaultStore();
    if (!store_) store_ = openDefaultStore();
  }
  return *store_;
}

}  // namespace zunaro
