#pragma once

#include <QString>

#include "platform/installer_signature.h"

namespace zunaro {

// The refusal of a downloaded installer in the words of the update's log and
// toast; empty when the check passed. The signer's name and the system's
// reason are outside text: their control characters never reach a line.
QString installerFailureText(const platform::SignatureCheck& check, const QString& publisher);

}  // namespace zunaro
