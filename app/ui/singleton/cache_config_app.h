#pragma once

namespace zunaro {

class ImageCacheManager;

// The permanent image cache of product, user and company pictures: one
// manager for the process, owned by the application's scope and created on
// first use ("permanentCache", 500 objects, 3,650 days). Tests put their own
// in the scope (AppScope::set<ImageCacheManager>).
class CacheConfigApp {
 public:
  static ImageCacheManager& configEternalCache();
  // The same, or null without a scope (a component made outside the app).
  static ImageCacheManager* findEternalCache();
};

}  // namespace zunaro
