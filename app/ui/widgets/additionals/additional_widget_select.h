#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "models/additional.h"
#include "models/category.h"
#include "provider/additional_widget_select_provider.h"
#include "widgets/catalog/catalog_picker.h"
#include "widgets/kit/holder_link.h"

class QPushButton;

namespace zunaro {

class ButtonApp;

class Api;
class DebounceTimer;
class Feedback;
class KitDialog;
class ListCategoriesFilterWidget;
class SearchBox;
class SearchBoxProvider;

// One add-on of the picker: its category's icon (nothing without one), the
// name and the price, a divider under it. A tap picks it.
class AdditionalCardListSelect : public CatalogPickerRow {
  Q_OBJECT

 public:
  AdditionalCardListSelect(const Additional& additional, int index, QWidget* parent = nullptr);

  const Additional& additional() const { return additional_; }

 Q_SIGNALS:
  void tapped(const zunaro::Additional& additional, int index);

 protected:
  void tap() override { Q_EMIT tapped(additional_, index_); }

 private:
  Additional additional_;
  int index_{0};
};

// The add-on picker, 700 high: the title bar "adicionais", the category
// chips, the search field, then a skeleton, the error page, the empty page
// (whose "adicionar_item" opens the add-on list over it) or the list, and
// "cancelar". It never closes itself after a pick: the opener does.
class AdditionalWidgetSelect : public CatalogPicker {
  Q_OBJECT

 public:
  // The widget takes the holder over; the chips load through `api`.
  AdditionalWidgetSelect(AdditionalWidgetSelectProvider* provider, Api* api, Feedback* feedback,
                         QWidget* parent = nullptr);

  AdditionalWidgetSelectProvider* provider() const { return provider_; }
  QList<AdditionalCardListSelect*> rows() const;
  ListCategoriesFilterWidget* chips() const { return chips_; }
  SearchBox* searchBox() const { return search_; }
  ButtonApp* cancelButton() const { return cancel_; }

  // Opens the picker in a dialog (object name "additionalPicker", at most
  // 700 wide) that a tap outside does not close, limited at first to
  // `category`; a picked add-on goes to onPick as a list of one, then the
  // dialog closes. "cancelar" closes it without a call. `timer`: the
  // search's wait (none: the event loop's).
  static KitDialog* pick(QWidget* context, Api* api, Feedback* feedback,
                         std::optional<Category> category,
                         std::function<void(const QList<Additional>&)> onPick,
                         std::unique_ptr<DebounceTimer> timer = {});

 Q_SIGNALS:
  void cancelRequested();

 private:
  void refresh();

  AdditionalWidgetSelectProvider* provider_{};
  ListCategoriesFilterWidget* chips_{};
  SearchBoxProvider* searchProvider_{};
  SearchBox* search_{};
  ButtonApp* cancel_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
