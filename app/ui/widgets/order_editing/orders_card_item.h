#pragma once

#include <QFrame>
#include <QList>

#include <functional>
#include <optional>

#include "models/order_item.h"
#include "provider/order_line_session.h"

class QCheckBox;
class QVBoxLayout;

namespace zunaro {

class ButtonApp;
class KitText;
class KdsStatusBadge;
class OrderItemPaymentBadge;

// One line of an order as a card: the header (check box, delivered mark,
// kitchen chip, name, money), the detail sections (combo, flavours, add-ons,
// options, observation), the action row (-1, amount, +1, print, delete, add
// add-ons, edit) and the footer (who launched it and when). The card keeps
// no state: every action goes to its owner, which gives it the changed line
// back (setItem) or just the busy and check marks (setBusy, setSelected).
class OrdersCardItem : public QFrame {
  Q_OBJECT

 public:
  using LineAction = std::function<void(const OrderItem& item, int index)>;

  struct Options {
    OrderItem item;
    int index{0};
    // A copy of the line with the amount lowered or raised by 1.
    LineAction onAmountChanged;
    LineAction onDelete;
    std::function<void(const OrderItem& item, int index, const OrderItemAdditional& additional,
                       int additionalIndex)>
        onDeleteAdditional;
    LineAction onAddAdditional;
    // The edit button and a tap on the amount.
    LineAction onEdit;
    std::function<void(const OrderItem& item)> onPrint;
    // The check box and a tap on the card: the index and the new mark.
    std::function<void(int index, bool selected)> onCheck;
    // The line may be changed: the check box and the actions.
    bool editable{true};
    // Enables the delete button; none: `editable` decides.
    std::optional<bool> canDelete;
  };

  OrdersCardItem(Options options, OrderLineSession session, QWidget* parent = nullptr);

  // The owner's line changed: everything is worked out again.
  void setItem(OrderItem item, int index, bool editable, std::optional<bool> canDelete);
  // Only the busy flag changed: the six buttons show or leave their loading
  // state; nothing else is rebuilt.
  void setBusy(bool busy);
  // Only the check mark changed.
  void setSelected(bool selected);

  const OrderItem& item() const { return options_.item; }
  int index() const { return options_.index; }
  bool editable() const { return options_.editable; }
  const std::optional<bool>& canDelete() const { return options_.canDelete; }
  const OrderLineSession& session() const { return session_; }

  // Worked out at each build.
  bool kitchenLock() const;
  bool quantityEnabled() const;
  bool deleteEnabled() const;

  // The parts, for the owner's tests; a part that is not shown is null.
  QCheckBox* checkBox() const { return check_; }
  QWidget* deliveredMark() const { return delivered_; }
  KdsStatusBadge* kdsBadge() const { return kds_; }
  KitText* nameText() const { return name_; }
  // The line total as shown in its box.
  const QString& totalText() const { return totalText_; }
  QWidget* totalBox() const { return total_; }
  KitText* unitValueText() const { return unit_; }
  OrderItemPaymentBadge* paymentBadge() const { return payment_; }
  ButtonApp* minusButton() const { return minus_; }
  ButtonApp* amountButton() const { return amount_; }
  ButtonApp* plusButton() const { return plus_; }
  ButtonApp* printButton() const { return print_; }
  ButtonApp* deleteButton() const { return delete_; }
  ButtonApp* addAdditionalButton() const { return addAdditional_; }
  ButtonApp* editButton() const { return edit_; }
  KitText* footerUser() const { return footerUser_; }
  KitText* footerDate() const { return footerDate_; }
  QWidget* footerIcon() const { return footerIcon_; }
  // The section headers' labels, top to bottom ("combo", "variacoes" …
  // translated).
  QStringList sectionTitles() const;
  // The buttons of the action row that are shown.
  QList<ButtonApp*> actionButtons() const;

  // The line total as the header shows it.
  static QString totalTextFor(const OrderItem& item);
  // Whether the unit value shows under the total.
  static bool showsUnitValue(const OrderItem& item);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  QWidget* buildHeader();
  void buildSections(QVBoxLayout* layout);
  QWidget* buildActions();
  QWidget* buildFooter();
  void changeAmount(double delta);
  void applyBusy();
  void showDelivered();

  Options options_;
  OrderLineSession session_;
  QWidget* content_{};
  QCheckBox* check_{};
  QWidget* delivered_{};
  KdsStatusBadge* kds_{};
  KitText* name_{};
  QWidget* total_{};
  QString totalText_;
  KitText* unit_{};
  OrderItemPaymentBadge* payment_{};
  ButtonApp* minus_{};
  ButtonApp* amount_{};
  ButtonApp* plus_{};
  ButtonApp* print_{};
  ButtonApp* delete_{};
  ButtonApp* addAdditional_{};
  ButtonApp* edit_{};
  KitText* footerUser_{};
  KitText* footerDate_{};
  QWidget* footerIcon_{};
  QStringList sectionTitles_;
};

}  // namespace zunaro
