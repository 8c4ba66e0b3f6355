#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/category.h"
#include "provider/category_list_screen_provider.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

struct CategoryFormDeps {
  Api* api{};
  Feedback* feedback{};
  // Opens the emoji sheet; each pick goes to `onPick`, which closes it.
  std::function<void(std::function<void(const QString& emoji)> onPick)> openEmoji{};
};

// The category form's state: the emoji icon, the name, the three
// visibility switches, and the save (POST for a new category with its
// `order`, PUT with the id in the path for an existing one).
class CategoryRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(CategoryRegisterWidgetProvider)

 public:
  CategoryRegisterWidgetProvider(CategoryFormDeps deps, std::optional<Category> category,
                                 CategoryOnSave onSave, qint64 orderIndex,
                                 QObject* parent = nullptr);

  const std::optional<Category>& category() const { return category_; }
  // A new category: none given, or one of id 0.
  bool isNew() const { return !category_ || category_->id == 0; }
  qint64 orderIndex() const { return orderIndex_; }
  OptionalErrorField& name() { return name_; }
  OptionalErrorField& icon() { return icon_; }
  bool activeOnMenu() const { return activeOnMenu_; }
  bool showOnOnlineMenu() const { return showOnOnlineMenu_; }
  bool showOnMenuTable() const { return showOnMenuTable_; }
  void setActiveOnMenu(bool value) { setAndNotify(activeOnMenu_, value); }
  void setShowOnOnlineMenu(bool value) { setAndNotify(showOnOnlineMenu_, value); }
  void setShowOnMenuTable(bool value) { setAndNotify(showOnMenuTable_, value); }

  // The first user-perceived character of `text` (one emoji, however many
  // code points it takes); empty for an empty text.
  static QString firstGrapheme(const QString& text);

  // The emoji sheet; a pick replaces the icon and clears its error.
  void openEmoji();
  void pickEmoji(const QString& emoji);

  // The request body from the fields as they stand.
  Json body() const;
  // Checks the name, then the icon, then sends.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  void init();

  CategoryFormDeps deps_;
  std::optional<Category> category_;
  CategoryOnSave onSave_;
  qint64 orderIndex_{0};
  OptionalErrorField name_;
  OptionalErrorField icon_;
  bool activeOnMenu_{true};
  bool showOnOnlineMenu_{true};
  bool showOnMenuTable_{true};
};

}  // namespace zunaro
