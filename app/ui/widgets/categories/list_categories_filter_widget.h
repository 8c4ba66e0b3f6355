#pragma once

#include <QList>
#include <QScrollArea>

#include "provider/list_categories_filter_widget_provider.h"
#include "widgets/kit/holder_link.h"

class QHBoxLayout;

namespace zunaro {

class CategoryCardListAsFilter;

// The category strip: a row 65 high of category chips that scrolls sideways,
// by wheel, scroll bar or by dragging it with the mouse; the next page loads
// near its right end. No loading, error or empty state of its own.
class ListCategoriesFilterWidget : public QScrollArea {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit ListCategoriesFilterWidget(ListCategoriesFilterWidgetProvider* provider,
                                      QWidget* parent = nullptr);

  ListCategoriesFilterWidgetProvider* provider() const { return provider_; }
  QList<CategoryCardListAsFilter*> chips() const { return chips_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  ListCategoriesFilterWidgetProvider* provider_{};
  QHBoxLayout* row_{};
  QList<CategoryCardListAsFilter*> chips_;
  // Mouse drag: where it started and the scroll value then.
  std::optional<QPoint> dragStart_;
  int dragValue_{0};
  bool dragged_{false};
  HolderLink holderLink_;
};

}  // namespace zunaro
