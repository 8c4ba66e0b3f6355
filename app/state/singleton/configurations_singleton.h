#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

namespace zunaro {

class AppScope;
class ErrorLogger;
class PreferencesStore;

// The application's one shared service object of the current AppScope. It
// holds the preferences store handle, opened once for the process.
class ConfigurationsSingleton {
 public:
  using StoreOpener = std::function<std::unique_ptr<PreferencesStore>()>;

  // opener: how the store is opened (tests count or redirect it); empty
  // opens the default file.
  explicit ConfigurationsSingleton(StoreOpener opener = {});
  // The application's own file, whose problems go to the scope's error log.
  explicit ConfigurationsSingleton(AppScope& scope);
  ~ConfigurationsSingleton();
  ConfigurationsSingleton(const ConfigurationsSingleton&) = delete;
  ConfigurationsSingleton& operator=(const ConfigurationsSingleton&) = delete;

  // Opens the store once; every later or overlapping call shares that one
  // opening. Start-up awaits it before anything reads a preference.
  [[nodiscard]] QCoro::Task<void> initializeShared();

  // The store. Read before initializeShared it opens the store then, rather
  // than failing.
  PreferencesStore& store();
  bool isInitialized() const { return store_ != nullptr; }

 private:
  StoreOpener opener_;
  ErrorLogger* logger_{};
  std::unique_ptr<PreferencesStore> store_;
};

}  // namespace zunaro
