/*
 * Chains live scopes through g_current and previous_, and keeps the owned objects in a list keyed
 * by type whose order decides destruction.
 */
#include "main/app_scope.h"

#include "provider/auth_provider.h"

namespace zunaro {
namespace {
AppScope* g_current = nullptr;
}

AppScope::AppScope() : previous_(g_current) {
  g_current = this;
}

AppScope::~AppScope() {
  // Newest first: later services may depend on earlier ones.
  while (!entries_.empty()) entries_.pop_back();
  // Restored only after the entries are gone, so their destructors can still reach this scope
  // through current().
  if (g_current == this) g_current = previous_;
}

AppScope* AppScope::current() {
  return g_current;
}

AuthProvider* AppScope::authProvider() const {
  return dynamic_cast<AuthProvider*>(find<AuthSession>());
}

void* AppScope::lookup(std::type_index type) const {
  for (const auto& entry : entries_) {
    if (entry.first == type) return entry.second.get();
  }
  return nullptr;
}

// The first factory registered for a type wins; a later provide() for the same type has no effect.
AppScope::Holder AppScope::make(std::type_index type) {
  for (const auto& factory : factories_) {
    if (factory.first == type) return factory.second();
  }
  return Holder(nullptr, [](void*) {});
}

void AppScope::add(std::type_index type, Holder holder) {
  entries_.emplace_back(type, std::move(holder));
}

// A replacement keeps the old object's position, and so its turn in the destruction order.
void AppScope::replace(std::type_index type, Holder holder) {
  for (auto& entry : entries_) {
    if (entry.first == type) {
      entry.second = std::move(holder);
      return;
    }
  }
  add(type, std::move(holder));
}

}  // namespace zunaro
