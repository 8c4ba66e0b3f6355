#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

#include "utils/enum/order_type_enum.h"

namespace zunaro {

// One order type to choose in the order sheet: a rounded box with the
// type's icon and label, filled when chosen and grey when it cannot be.
class CardOrderType : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    bool selected{false};
    QString text;
    OrderTypeEnum type{OrderTypeEnum::local};
    std::function<void(OrderTypeEnum type)> onSelect;
    QIcon icon;
    bool disabled{false};
    std::function<void()> onDisabledTap;
  };

  explicit CardOrderType(Options options, QWidget* parent = nullptr);

  void setOptions(Options options);
  const Options& options() const { return options_; }

  // The colours as drawn now.
  QColor fillColor() const;
  QColor borderColor() const;
  QColor contentColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Options options_;
  bool hovered_{false};
};

}  // namespace zunaro
