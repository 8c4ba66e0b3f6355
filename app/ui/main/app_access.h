#pragma once

#include "interface/plugin_directory.h"
#include "main/app_scope.h"

namespace zunaro {

class AuthProvider;
class Feedback;
class PreferencesStore;

// The screens' one way to the application's scope, until every widget is
// given what it shows by the page that creates it. Null before the entry
// point made the scope.
AppScope* appScope();
// The session holder, with or without a window.
AuthProvider* currentAuthProvider();
// The session holder, read only once the navigator's context exists.
AuthProvider* contextAuthProvider();
// The preferences store of the scope (one must exist).
PreferencesStore& sharedPreferences();
// The feedback the holders were built with (null without a scope).
Feedback* appFeedback();

// The host's plug-in of a kind, or null.
template <class T>
T* pluginOf() {
  AppScope* scope = appScope();
  PluginDirectory* directory = scope ? scope->find<PluginDirectory>() : nullptr;
  return directory ? directory->find<T>() : nullptr;
}

}  // namespace zunaro
