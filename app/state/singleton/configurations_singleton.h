#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

namespace zunaro {

class PreferencesStore;

// The application's one shared service object of the current AppScope. It
// holds the preferences store handle, opened once for the process.
class ConfigurationsSingleton {
 public:
  using StoreOpener = std::function<std::unique_ptr<PreferencesStore>()>;

  // opener: how the store is opened (tests count or redirect it); empty
  // opens the default file.
  explicit ConfigurationsSingleton(StoreOpener opener = {});
  ~ConfigurationsSingleton();
  ConfigurationsSingleton(const ConfigurationsSingleton&) = delete;
  ConfigurationsSingleton& operator=(const ConfigurationsSingleton&) = delete;

  // The one of the current AppScope (one must exist).
  static ConfigurationsSingleton& instance();

  // Opens the store once; every later or overlapping call shares that one
  // opening. Start-up awaits it before anything reads a preference.
  [[nodiscard]] QCoro::Task<void> initializeShared();

  // The store of the current scope. Read before initializeShared it opens
  // the store then, rather than failing.
  static PreferencesStore& shared();
  PreferencesStore& store();
  bool isInitialized() const { return store_ != nullptr; }

 private:
  StoreOpener opener_;
  std::unique_ptr<PreferencesStore> store_;
};

}  // namespace zunaro
