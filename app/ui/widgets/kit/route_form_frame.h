#pragma once

#include <functional>

#include "widgets/kit/form_frame.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro {

// The frame of an editor that is a whole route: the route's bar (`bar`)
// over the editor's own column (no margins, no spacing) and the lone save,
// which the editor places where its form wants it.
FormFrameOptions routeFormFrame(ToolbarAppOptions bar, std::function<void()> onSave);

}  // namespace zunaro
