#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/additional.h"
#include "models/category.h"
#include "provider/additionals_list_screen_provider.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

struct AdditionalFormDeps {
  Api* api{};
  Feedback* feedback{};
  // Opens the category picker in "selectItem" mode; what it hands back goes
  // to `onPick`, after which the opener closes it.
  std::function<void(std::function<void(const QList<Category>&)> onPick)> pickCategory{};
};

// The add-on form's state: name, category (from the picker; replaced, never
// removed), value and cost as money, and the save (POST for a new add-on,
// PUT with the id in the path).
class AdditionalRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(AdditionalRegisterWidgetProvider)

 public:
  AdditionalRegisterWidgetProvider(AdditionalFormDeps deps, std::optional<Additional> additional,
                                   AdditionalOnSave onSave, QObject* parent = nullptr);

  const std::optional<Additional>& additional() const { return additional_; }
  const std::optional<Category>& category() const { return category_; }
  OptionalErrorField& name() { return name_; }
  OptionalErrorField& value() { return value_; }
  OptionalErrorField& cost() { return cost_; }
  // The category field's text: icon, a space, the name; empty without one.
  QString categoryText() const;

  void selectCategory();
  // The picker's answer: the first category, when there is one.
  void onCategoryPicked(const QList<Category>& categories);

  Json body() const;
  [[nodiscard]] QCoro::Task<void> save();

 private:
  void initFields();

  AdditionalFormDeps deps_;
  std::optional<Additional> additional_;
  AdditionalOnSave onSave_;
  OptionalErrorField name_;
  OptionalErrorField value_;
  OptionalErrorField cost_;
  std::optional<Category> category_;
};

}  // namespace zunaro
