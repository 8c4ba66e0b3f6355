#pragma once

#include <QString>

#include <exception>

namespace zunaro {

// What a caught failure says: its what() text, `unknown` when it is not a
// std::exception, empty when there is no failure.
inline QString exceptionText(const std::exception_ptr& error, const QString& unknown) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return unknown;
  }
}

}  // namespace zunaro
