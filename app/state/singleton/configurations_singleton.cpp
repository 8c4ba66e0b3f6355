#include "singleton/configurations_singleton.h"

#include <QtGlobal>

#include "main/app_scope.h"
#include "utils/logging/error_logger.h"
#include "singleton/preferences_store.h"

namespace zunaro {
namespace {

// The application's file, reporting its problems to the error log.
std::unique_ptr<PreferencesStore> openDefaultStore(ErrorLogger* logger) {
  PreferencesStore::Options options;
  options.logger = logger;
  return std::make_unique<PreferencesStore>(std::move(options));
}

}  // namespace

ConfigurationsSingleton::ConfigurationsSingleton(StoreOpener opener) : opener_(std::move(opener)) {}

ConfigurationsSingleton::ConfigurationsSingleton(AppScope& scope)
    : logger_(&scope.get<ErrorLogger>()) {}

ConfigurationsSingleton::~ConfigurationsSingleton() = default;

QCoro::Task<void> ConfigurationsSingleton::initializeShared() {
  // The file is small and read without suspending, so two callers can never
  // interleave here: the first opens, every other finds it open.
  store();
  co_return;
}

PreferencesStore& ConfigurationsSingleton::store() {
  if (!store_) {
    store_ = opener_ ? opener_() : openDefaultStore(logger_);
    if (!store_) store_ = openDefaultStore(logger_);
  }
  return *store_;
}

}  // namespace zunaro
