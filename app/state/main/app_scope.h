#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace zunaro {

// Owns the process-wide services and global state holders. Each is created on
// first get<T>() (T constructed from the scope when it takes one, otherwise
// default-constructed) and destroyed with the scope, newest first. X::instance()
// reads the current scope. Tests make their own scope, so nothing leaks from
// one test to the next.
class AppScope {
 public:
  AppScope();
  ~AppScope();
  AppScope(const AppScope&) = delete;
  AppScope& operator=(const AppScope&) = delete;

  // The innermost live scope, or null before one exists.
  static AppScope* current();

  template <class T>
  T& get() {
    if (T* existing = find<T>()) return *existing;
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, AppScope&>) {
      made = std::make_unique<T>(*this);
    } else {
      made = std::make_unique<T>();
    }
    T* raw = made.get();
    add(std::type_index(typeid(T)),
        Holder(made.release(), [](void* p) { delete static_cast<T*>(p); }));
    return *raw;
  }

  template <class T>
  T* find() const {
    return static_cast<T*>(lookup(std::type_index(typeid(T))));
  }

  // Puts a ready object (a fake in tests) in place of what get<T>() would make.
  template <class T, class U>
  U& set(std::unique_ptr<U> object) {
    static_assert(std::is_base_of_v<T, U>);
    U* raw = object.get();
    replace(std::type_index(typeid(T)),
            Holder(static_cast<T*>(object.release()), [](void* p) { delete static_cast<T*>(p); }));
    return *raw;
  }

 private:
  using Holder = std::unique_ptr<void, void (*)(void*)>;
  void* lookup(std::type_index type) const;
  void add(std::type_index type, Holder holder);
  void replace(std::type_index type, Holder holder);

  std::vector<std::pair<std::type_index, Holder>> entries_;
  AppScope* previous_{};
};

}  // namespace zunaro
