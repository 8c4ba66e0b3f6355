#pragma once

// The photo components are kit parts; this name stays for the screens that
// include it.
#include "widgets/kit/image_view_widget.h"
