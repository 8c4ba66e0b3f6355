/*
 * Fills a fresh set of frame options, creating the bar without a parent and moving both arguments
 * in.
 */
#include "widgets/kit/route_form_frame.h"

namespace zunaro {

FormFrameOptions routeFormFrame(ToolbarAppOptions bar, std::function<void()> onSave) {
  FormFrameOptions frame;
  frame.bar = new ToolbarApp(std::move(bar));
  frame.margins = {};
  frame.spacing = 0;
  frame.buttons = FormButtons::save;
  frame.onSave = std::move(onSave);
  return frame;
}

}  // namespace zunaro
