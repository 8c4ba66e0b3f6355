#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/category.h"
#include "widgets/catalog/catalog_picker.h"
#include "widgets/kit/holder_link.h"

class QCheckBox;
class QPushButton;

namespace zunaro {

class Api;
class CategoryWidgetSelectProvider;
class Feedback;
class KitDialog;

// One category of the picker: a check box in multi-select mode, the icon in
// large type and the name, a divider under it. A tap toggles the tick in
// multi-select mode and picks the category otherwise.
class CategoryCardListSelect : public CatalogPickerRow {
  Q_OBJECT

 public:
  CategoryCardListSelect(const Category& category, int index, bool multiSelect,
                         QWidget* parent = nullptr);

  const Category& category() const { return category_; }
  int index() const { return index_; }
  // Null in single-select mode.
  QCheckBox* checkBox() const { return check_; }

 Q_SIGNALS:
  void tapped(const zunaro::Category& category, int index);
  void checked(bool value);

 protected:
  void tap() override;

 private:
  Category category_;
  int index_{0};
  QCheckBox* check_{};
};

// The category picker: the title bar "categorias" with its close button,
// then a skeleton, the error page, the empty page (whose "adicionar_item"
// opens the category list over it) or the list, and "selecionar" in
// multi-select mode. It never closes itself: its caller's callback does.
class CategoryWidgetSelect : public CatalogPicker {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit CategoryWidgetSelect(CategoryWidgetSelectProvider* provider, QWidget* parent = nullptr);

  CategoryWidgetSelectProvider& provider() const { return *provider_; }
  QList<CategoryCardListSelect*> rows() const;
  // Null in single-select mode.
  QPushButton* selectButton() const { return select_; }
  QWidget* closeButton() const { return close_; }

  // Opens the picker in a dialog (object name "categoryPicker", 700 high)
  // that a tap outside does not close. What the picker hands back goes to
  // `onSelect`; the dialog closes after it. The close button closes it
  // without a call.
  static KitDialog* open(QWidget* context, Api* api, Feedback* feedback, QString requestAction,
                         std::optional<bool> filterActive,
                         std::function<void(const QList<Category>&)> onSelect);

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();

  CategoryWidgetSelectProvider* provider_{};
  QPushButton* select_{};
  QWidget* close_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
