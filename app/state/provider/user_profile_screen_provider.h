#pragma once

#include "provider/notifier_default.h"

namespace zunaro {

// The profile route's own holder: the form keeps its state in its own
// holder, so this one holds nothing the screen reads.
class UserProfileScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using NotifierDefault::NotifierDefault;
};

}  // namespace zunaro
