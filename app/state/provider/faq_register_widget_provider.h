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
  OptionalErrorField& title() { return title_; }
  OptionalErrorField& description() { return description_; }
  OptionalErrorField& link() { return link_; }

  // The request body: trimmed texts, the link null when blank.
  Json body() const;
  [[nodiscard]] QCoro::Task<void> save();

 private:
  Api* api_{};
  std::optional<Faq> faq_;
  FaqOnSave onSave_;
  OptionalErrorField title_;
  OptionalErrorField description_;
  OptionalErrorField link_;
};

}  // namespace zunaro
