#pragma once

#include <QWidget>

#include <functional>

#include "models/category.h"

namespace zunaro {

// The category chip of the category filters, 200 wide: the icon over the
// name (" (inativo)" and half opacity when the category is not active on the
// menu), highlighted while ticked. A tap calls back with the category and the
// opposite of its tick.
class CategoryCardListAsFilter : public QWidget {
  Q_OBJECT

 public:
  CategoryCardListAsFilter(const Category& category,
                           std::function<void(const Category&, bool)> onTap,
                           QWidget* parent = nullptr);

  const Category& category() const { return category_; }
  QString label() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Category category_;
  std::function<void(const Category&, bool)> onTap_;
};

}  // namespace zunaro
