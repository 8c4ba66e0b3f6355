#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/faq.h"
#include "provider/faq_list_screen_provider.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The FAQ form's state: question, answer and action link, their checks and
// the save (POST for a new entry, PUT with the id for an existing one).
class FaqRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(FaqRegisterWidgetProvider)

 public:
  FaqRegisterWidgetProvider(Api* api, Feedback* feedback, std::optional<Faq> faq, FaqOnSave onSave,
                            QObject* parent = nullptr);

  const std::optional<Faq>& faq() const { return faq_; }
  bool isNew() const { return !faq_ || faq_->id < 1; }
  TextEditingController& titleController() { return title_; }
  TextEditingController& descriptionController() { return description_; }
  TextEditingController& linkController() { return link_; }
  FocusNode& titleFocus() { return titleFocus_; }
  FocusNode& descriptionFocus() { return descriptionFocus_; }
  FocusNode& linkFocus() { return linkFocus_; }
  const std::optional<QString>& titleError() const { return titleError_; }
  const std::optional<QString>& descriptionError() const { return descriptionError_; }

  // The request body: trimmed texts, the link null when blank.
  Json body() const;
  [[nodiscard]] QCoro::Task<void> save();

 private:
  Api* api_{};
  std::optional<Faq> faq_;
  FaqOnSave onSave_;
  TextEditingController title_;
  TextEditingController description_;
  TextEditingController link_;
  FocusNode titleFocus_;
  FocusNode descriptionFocus_;
  FocusNode linkFocus_;
  std::optional<QString> titleError_;
  std::optional<QString> descriptionError_;
};

}  // namespace zunaro
