/*
 * Builds the shared formatter from pattern_, because the argument is already moved from.
 */
#include "utils/mask.h"

namespace zunaro {

Mask::Mask(QString pattern)
    : pattern_(std::move(pattern)), formatter_(std::make_shared<PatternMaskFormatter>(pattern_)) {}

}  // namespace zunaro
