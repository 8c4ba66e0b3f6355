#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace zunaro {

class AuthProvider;
class AuthSession;

// Owns the process-wide services and global state holders, destroyed with the
// scope, newest first. Those with collaborators are built in order by
// buildSession/buildGlobalHolders (main/app_services.h), each given what it
// uses; the simple ones are created on first get<T>(). Only the entry point
// reaches the scope globally. Tests make their own scope, so nothing leaks
// from one test to the next.
class AppScope {
 public:
  AppScope();
  ~AppScope();
  AppScope(const AppScope&) = delete;
  AppScope& operator=(const AppScope&) = delete;

  // The innermost live scope, or null before one exists.
  static AppScope* current();

  // The session holder. The session is registered as AuthSession (tests may
  // put a plain one there), so this is the one way to reach the holder:
  // null before the session is built or when the one in place is not a
  // holder. find<AuthProvider>() and get<AuthProvider>() do not compile.
  AuthProvider* authProvider() const;

  template <class T>
  T& get() {
    static_assert(!isSessionHolder<T>,
                  "the session is registered as AuthSession: use authProvider()");
    if (T* existing = find<T>()) return *existing;
    if (Holder provided = make(std::type_index(typeid(T)))) {
      T* raw = static_cast<T*>(provided.get());
      add(std::type_index(typeid(T)), std::move(provided));
      return *raw;
    }
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, AppScope&>) {
      made = std::make_unique<T>(*this);
    } else if constexpr (std::is_default_constructible_v<T>) {
      made = std::make_unique<T>();
    } else {
      throw std::logic_error(std::string("AppScope: not built yet: ") + typeid(T).name());
    }
    T* raw = made.get();
    add(std::type_index(typeid(T)),
        Holder(made.release(), [](void* p) { delete static_cast<T*>(p); }));
    return *raw;
  }

  template <class T>
  T* find() const {
    static_assert(!isSessionHolder<T>,
                  "the session is registered as AuthSession: use authProvider()");
    return static_cast<T*>(lookup(std::type_index(typeid(T))));
  }

  // How get<T>() makes T on first use, for a T built with collaborators:
  // the holder stays lazy and its dependencies are named where provided.
  template <class T>
  void provide(std::function<std::unique_ptr<T>()> factory) {
    static_assert(!isSessionHolder<T>,
                  "the session is registered as AuthSession: use authProvider()");
    factories_.emplace_back(std::type_index(typeid(T)), [factory = std::move(factory)]() {
      return Holder(factory().release(), [](void* p) { delete static_cast<T*>(p); });
    });
  }

  // Puts a ready object (a fake in tests) in place of what get<T>() would make.
  template <class T, class U>
  U& set(std::unique_ptr<U> object) {
    static_assert(std::is_base_of_v<T, U>);
    static_assert(!isSessionHolder<T>,
                  "the session is registered as AuthSession: use authProvider()");
    U* raw = object.get();
    replace(std::type_index(typeid(T)),
            Holder(static_cast<T*>(object.release()), [](void* p) { delete static_cast<T*>(p); }));
    return *raw;
  }

 private:
  // Nothing is ever registered under the holder's own type: a look-up by it
  // would answer null while the session is there.
  template <class T>
  static constexpr bool isSessionHolder = std::is_same_v<std::remove_cv_t<T>, AuthProvider>;

  using Holder = std::unique_ptr<void, void (*)(void*)>;
  void* lookup(std::type_index type) const;
  void add(std::type_index type, Holder holder);
  void replace(std::type_index type, Holder holder);
  // The provided factory's object, or an empty holder.
  Holder make(std::type_index type);

  std::vector<std::pair<std::type_index, Holder>> entries_;
  std::vector<std::pair<std::type_index, std::function<Holder()>>> factories_;
  AppScope* previous_{};
};

}  // namespace zunaro
