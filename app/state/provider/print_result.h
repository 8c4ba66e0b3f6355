#pragma once

#include <QString>

namespace zunaro {

// What a transport made of a job.
struct PrintResult {
  bool ok{true};
  QString reason;  // why it failed; empty when ok
  // The user was already told why (the server refused the job first, the
  // builder or the transport showed its own message).
  bool shown{false};

  static PrintResult failed(QString why) { return PrintResult{false, std::move(why)}; }
};

}  // namespace zunaro
