#pragma once

#include <QIcon>
#include <QString>

#include <functional>

#include "utils/enum/order_type_enum.h"
#include "widgets/kit/pressable.h"

namespace zunaro {

// One order type to choose in the order sheet: a rounded box with the
// type's icon and label, filled when chosen and grey when it cannot be.
class CardOrderType : public Pressable<> {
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
  void tap() override;

 private:
  void followDisabled();

  Options options_;
};

}  // namespace zunaro
