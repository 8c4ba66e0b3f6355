#pragma once

#include "widgets/kit/form_parts.h"

namespace zunaro {

// The payment forms use the kit's form parts under their own name.
namespace payment_form = form_parts;

}  // namespace zunaro
