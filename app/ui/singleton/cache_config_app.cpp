/*
 * Looks up the image cache in the current AppScope; without a scope, configEternalCache throws
 * std::logic_error while findEternalCache returns null, so code that may run outside the app needs
 * the latter.
 */
#include "singleton/cache_config_app.h"

#include <stdexcept>

#include "main/app_scope.h"
#include "utils/image_cache_manager.h"

namespace zunaro {

ImageCacheManager& CacheConfigApp::configEternalCache() {
  AppScope* scope = AppScope::current();
  if (!scope) throw std::logic_error("CacheConfigApp::configEternalCache() without an AppScope");
  return scope->get<ImageCacheManager>();
}

ImageCacheManager* CacheConfigApp::findEternalCache() {
  AppScope* scope = AppScope::current();
  return scope ? &scope->get<ImageCacheManager>() : nullptr;
}

}  // namespace zunaro
