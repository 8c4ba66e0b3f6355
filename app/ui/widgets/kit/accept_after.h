#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include "widgets/kit/kit_dialog.h"

namespace zunaro {

class Api;
class Feedback;

// Where a dialog will be once opened: the callback that closes it is made
// before the dialog is.
using DialogSlot = std::shared_ptr<QPointer<KitDialog>>;

// `then` with what the dialog handed back, then the dialog in `slot` (when
// there is one) accepted.
template <typename Arg>
std::function<void(Arg)> acceptAfter(DialogSlot slot, std::function<void(Arg)> then) {
  return [slot = std::move(slot), then = std::move(then)](Arg value) {
    if (then) then(value);
    if (*slot) (*slot)->accept();
  };
}

// What opens the form of a record (none: a new one) in a dialog over
// `context`, nothing once that is gone: `Form::open` shows a `Holder(api,
// feedback, record, onSave)` whose save hands the record to `onSave` and then
// closes the dialog.
template <typename Form, typename Holder, typename Record>
auto acceptingFormOpener(std::shared_ptr<QPointer<QWidget>> context, Api* api, Feedback* feedback) {
  using OnSave = std::function<void(const std::optional<Record>&)>;
  return [context = std::move(context), api, feedback](const std::optional<Record>& record,
                                                       OnSave onSave) {
    if (!context || !*context) return;
    auto slot = std::make_shared<QPointer<KitDialog>>();
    auto* holder = new Holder(api, feedback, record, acceptAfter(slot, std::move(onSave)));
    *slot = Form::open(context->data(), holder);
  };
}

}  // namespace zunaro
