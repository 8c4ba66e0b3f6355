#pragma once

#include <QWidget>

#include "provider/order_item_options_select_provider.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QWidget;
class QVBoxLayout;

namespace zunaro {

// The option chooser: one card per group (name, "obrigatorio_label" badge,
// hint, one row per option by the group's kind), the surcharge line and
// "cancelar" / "adicionar".
class OrderItemOptionsSelectWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit OrderItemOptionsSelectWidget(OrderItemOptionsSelectProvider* provider,
                                        QWidget* parent = nullptr);

  OrderItemOptionsSelectProvider* provider() const { return provider_; }
  QLabel* totalLine() const { return total_; }

 Q_SIGNALS:
  void cancelRequested();

 private:
  void refresh();
  void rebuild();

  OrderItemOptionsSelectProvider* provider_{};
  QVBoxLayout* groupsLayout_{};
  QLabel* total_{};
  QWidget* cancel_{};
  QWidget* confirm_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
