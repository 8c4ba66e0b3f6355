#pragma once

#include <QString>

namespace zunaro {

class UuidGenerator {
 public:
  // A random version-4 identifier from the system's secure generator, 36
  // lower-case characters with hyphens (xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx).
  static QString v4();
};

}  // namespace zunaro
