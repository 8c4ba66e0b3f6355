#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "models/category.h"
#include "provider/product_filter_providers.h"
#include "widgets/kit/holder_link.h"

class QLabel;

namespace zunaro {

class AppScope;

// Shows the category picker in multi-select mode over `context`, every row
// unticked (`chosen` is not shown: a confirmed choice replaces it); the
// confirmed choice goes to `onConfirm`, then the picker closes.
using OpenCategoryPicker =
    std::function<void(QWidget* context, const QList<Category>& chosen,
                       std::function<void(const QList<Category>&)> onConfirm)>;

// The category picker of the scope's session in multi-select mode, with
// every category (`active_on_menu` false).
OpenCategoryPicker categoryPickerOpener(AppScope& scope);

// The category field of a filter: the label "categorias" over a box naming
// the chosen categories (or "Toque para selecionar"); a click opens the
// picker.
class CategoryFilterWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit CategoryFilterWidget(CategoryFilterWidgetProvider* provider, QWidget* parent = nullptr);

  CategoryFilterWidgetProvider& provider() const { return *provider_; }
  QString shownText() const;
  QWidget* box() const { return box_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  CategoryFilterWidgetProvider* provider_{};
  QWidget* box_{};
  QLabel* text_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
