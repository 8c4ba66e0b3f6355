#pragma once

#include <QWidget>

namespace zunaro {

// A horizontal line 1 high in the theme's primary colour at 12 %.
class AppDivider : public QWidget {
  Q_OBJECT
 public:
  explicit AppDivider(QWidget* parent = nullptr);
  QColor color() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zunaro
