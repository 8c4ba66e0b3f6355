#pragma once

#include <QFrame>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

#include "models/order_item.h"
#include "provider/order_line_session.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/order_editing/order_item_badges.h"

class QCheckBox;

namespace zunaro {

class ButtonApp;
class KitIconButton;
struct OrdersCardControls;
namespace orders_card {
struct CardArrangement;
struct CardFace;
}  // namespace orders_card

// One line of an order as a card: the header (check box, delivered mark,
// kitchen chip, name, money), the detail sections (combo, flavours, add-ons,
// options, observation), the action row (-1, amount, +1, print, delete, add
// add-ons, edit) and the footer (who launched it and when). The card keeps
// no state: every action goes to its owner, which gives it the changed line
// back (setItem) or just the busy and check marks (setBusy, setSelected).
//
// An order may have hundreds of lines, so the card paints its texts, chips
// and sections itself (through OrdersCardArranger); only what takes a tap or
// the keyboard is a widget of its own (the check box, the delivered mark,
// the add-ons' delete icons and the action buttons).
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
  ~OrdersCardItem() override;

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

  // What the card shows, for the owner's tests; a widget that is not shown
  // is null, a text that is not shown is empty.
  QCheckBox* checkBox() const { return check_; }
  QWidget* deliveredMark() const { return delivered_; }
  // The kitchen chip; none without one.
  const std::optional<OrderItemChip>& kdsChip() const;
  const QString& nameText() const;
  // The line total as shown in its box.
  const QString& totalText() const;
  const QString& unitValueText() const;
  // Whether the header makes room for the payment chip (something paid or
  // payment items), and the chip (none while nothing is paid).
  bool hasPaymentBadge() const;
  const std::optional<OrderItemChip>& paymentChip() const;
  ButtonApp* minusButton() const { return minus_; }
  ButtonApp* amountButton() const { return amount_; }
  ButtonApp* plusButton() const { return plus_; }
  ButtonApp* printButton() const { return print_; }
  ButtonApp* deleteButton() const { return delete_; }
  ButtonApp* addAdditionalButton() const { return addAdditional_; }
  ButtonApp* editButton() const { return edit_; }
  const QString& footerUser() const;
  // The photo addresses of who launched the line, for the photo viewer.
  QString footerPhotoThumb() const;
  const QString& footerDate() const;
  const KitTextStyle& footerDateStyle() const;
  // "clock", or "history" for a back-dated line.
  const QString& footerIcon() const;
  // The section headers' labels, top to bottom ("combo", "variacoes" …
  // translated).
  QStringList sectionTitles() const;
  // Each flavour's price as shown; empty where none is shown.
  QStringList flavorPrices() const;
  int additionalCount() const;
  // The add-ons' delete icons that are shown, top to bottom.
  QList<KitIconButton*> additionalDeleteButtons() const { return additionalDeletes_; }
  // The buttons of the action row that are shown.
  QList<ButtonApp*> actionButtons() const;

  // The line total as the header shows it.
  static QString totalTextFor(const OrderItem& item);
  // Whether the unit value shows under the total.
  static bool showsUnitValue(const OrderItem& item);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void buildControls();
  // What the arrangement takes from the controls shown.
  OrdersCardControls controls() const;
  // The arrangement for a width, kept until the width or the line changes.
  const orders_card::CardArrangement& arrangedFor(int width) const;
  void placeControls();
  void changeAmount(double delta);
  void applyBusy();
  void showDelivered();

  Options options_;
  OrderLineSession session_;
  std::unique_ptr<orders_card::CardFace> face_;
  mutable std::unique_ptr<orders_card::CardArrangement> arranged_;
  mutable int nominalHeight_{-1};
  QList<QWidget*> controls_;
  QCheckBox* check_{};
  QSize checkSize_;
  QWidget* delivered_{};
  ButtonApp* minus_{};
  ButtonApp* amount_{};
  ButtonApp* plus_{};
  ButtonApp* print_{};
  ButtonApp* delete_{};
  ButtonApp* addAdditional_{};
  ButtonApp* edit_{};
  QList<KitIconButton*> additionalDeletes_;
};

}  // namespace zunaro
