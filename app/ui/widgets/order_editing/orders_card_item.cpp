/*
 * Turns one order line into a card that paints its text itself and keeps child widgets just for
 * what can be tapped. build() reduces the item to a face of ready strings, buildControls() makes
 * the widgets that face and the session call for, and the arranger turns both into rectangles for
 * a given width, cached in arranged_. Painting and placing read that one arrangement, so text and
 * controls stay aligned. Taps go out through the callbacks in options_ and leave the card's item
 * unchanged; the owner answers with setItem, setBusy or setSelected. setItem rebuilds the whole
 * card, while the other two touch just their own mark.
 */
#include "widgets/order_editing/orders_card_item.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>

#include <chrono>

#include "feedback/feedback.h"
#include "models/product.h"
#include "translations/translations.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_editing/order_line_parts.h"
#include "widgets/order_editing/orders_card_arranger.h"
#include "widgets/order_editing/orders_card_detail_lines.h"
#include "widgets/order_editing/orders_card_item_face.h"
#include "widgets/order_money/order_money_parts.h"

namespace zunaro {
namespace {

// The delivered mark: a verified icon that tells when on a tap.
class DeliveredMark : public QWidget {
 public:
  DeliveredMark(std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    // The 20 px icon is drawn at (1, 1), which leaves a margin of 1 px on each side of the 22 px
    // box.
    setFixedSize(22, 22);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("deliveredMark"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(QPointF(1, 1),
                       order_line::icon(QStringLiteral("verified"), 20,
                                        QColor::fromRgba(0xFF33AF03), devicePixelRatioF()));
  }
  // A release outside the mark cancels the tap, as on a button. The event is accepted in both
  // cases, because an ignored release would travel up to the card and count as a tap that toggles
  // the selection.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    event->accept();
  }
  // Accepted so that the press is not handed on to the card beneath.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  std::function<void()> onTap_;
};

// Gives the row's buttons one height and radius, overriding whatever the caller set. Width is
// merely a default: the amount button keeps its own 58, while a button without a width gets
// kActionWidth. The parent owns the result.
ButtonApp* actionButton(const QString& objectName, ButtonApp::Options options, QWidget* parent) {
  options.height = orders_card::kActionHeight;
  options.width = options.width.value_or(orders_card::kActionWidth);
  options.radius = 8;
  auto* button = new ButtonApp(std::move(options), parent);
  button->setObjectName(objectName);
  return button;
}

ButtonApp::Options iconOptions(const QString& iconName, const QColor& fill) {
  ButtonApp::Options options;
  options.icon = order_line::sharedIcon(iconName);
  options.iconSize = 20;
  options.color = fill;
  options.textColor = Qt::white;
  return options;
}

// Filled with a colour of the brand, read when the button paints.
ButtonApp::Options iconOptions(const QString& iconName, KitThemeColor fill) {
  ButtonApp::Options options = iconOptions(iconName, QColor());
  // The other overload has filled color with an invalid QColor; it is emptied here so that
  // themeColor is the one fill given.
  options.color.reset();
  options.themeColor = fill;
  return options;
}

}  // namespace

// The height depends on the width, since text wraps within it, so the size policy announces
// height-for-width to the layout. build() runs here already, which means face_ exists for every
// accessor; the controls get their places at the first resize or paint.
OrdersCardItem::OrdersCardItem(Options options, OrderLineSession session, QWidget* parent)
    : QFrame(parent), options_(std::move(options)), session_(std::move(session)) {
  setObjectName(QStringLiteral("ordersCardItem"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  build();
}

// Defined in this file because CardFace and CardArrangement are complete types here, as deleting
// them requires.
OrdersCardItem::~OrdersCardItem() = default;

// Both halves are needed: an item that reports itself blocked stays open to changes when the
// session does not use the kitchen display.
bool OrdersCardItem::kitchenLock() const {
  return session_.useKds && options_.item.isBlockedByKds();
}

// Governs -1, the amount, +1, add and edit. Print and delete follow rules of their own.
bool OrdersCardItem::quantityEnabled() const {
  return options_.editable && !kitchenLock();
}

// An explicit canDelete wins over editable in both directions: with editable false and canDelete
// true the line can still be deleted. Without it, deleting follows editable.
bool OrdersCardItem::deleteEnabled() const {
  return options_.canDelete.value_or(options_.editable);
}

QString OrdersCardItem::totalTextFor(const OrderItem& item) {
  return order_line::money(item.totalItem());
}

// For a single unit with no add-ons or options the unit value would add nothing to the total, so
// it is left out. An amount of 1.5, or one add-on on a single unit, brings it back.
bool OrdersCardItem::showsUnitValue(const OrderItem& item) {
  return item.amount != 1 || !item.additionals.empty() || !item.options.empty();
}

// The accessors from here on read the current face. Those that return a reference point into it,
// and build() replaces the face, so a reference must not be kept across setItem.
const std::optional<OrderItemChip>& OrdersCardItem::kdsChip() const {
  return face_->kds;
}
const QString& OrdersCardItem::nameText() const {
  return face_->name;
}
const QString& OrdersCardItem::totalText() const {
  return face_->total;
}
const QString& OrdersCardItem::unitValueText() const {
  return face_->unit;
}
// Tells whether the card reserves room for the badge, which depends on payments alone. The chip
// itself is optional, so read paymentChip() before relying on one.
bool OrdersCardItem::hasPaymentBadge() const {
  return face_->paymentRoom;
}
const std::optional<OrderItemChip>& OrdersCardItem::paymentChip() const {
  return face_->payment;
}
const QString& OrdersCardItem::footerUser() const {
  return face_->footerUser;
}
QString OrdersCardItem::footerPhotoThumb() const {
  return face_->footerPhotoThumb;
}
const QString& OrdersCardItem::footerDate() const {
  return face_->footerDate;
}
const KitTextStyle& OrdersCardItem::footerDateStyle() const {
  return face_->footerDateStyle;
}
const QString& OrdersCardItem::footerIcon() const {
  return face_->footerIcon;
}
QStringList OrdersCardItem::sectionTitles() const {
  return face_->sectionTitles;
}
QStringList OrdersCardItem::flavorPrices() const {
  return face_->flavorPrices;
}
int OrdersCardItem::additionalCount() const {
  return face_->additionals;
}

// Replaces the line and its permissions together; a nullopt canDelete discards an earlier explicit
// one. It may be called from within one of the card's own callbacks, since the old controls are
// deleted later.
void OrdersCardItem::setItem(OrderItem item, int index, bool editable,
                             std::optional<bool> canDelete) {
  options_.item = std::move(item);
  options_.index = index;
  options_.editable = editable;
  options_.canDelete = canDelete;
  build();
}

// Changes the loading state of the existing buttons without a rebuild, so the arrangement stays
// valid.
void OrdersCardItem::setBusy(bool busy) {
  if (options_.item.isBusy == busy) return;
  options_.item.isBusy = busy;
  applyBusy();
}

void OrdersCardItem::setSelected(bool selected) {
  if (options_.item.isSelected == selected) return;
  options_.item.isSelected = selected;
  if (check_) {
    // Without the blocker, setChecked would emit toggled and report the owner's own change back
    // through onCheck.
    const QSignalBlocker quiet(check_);
    check_->setChecked(selected);
  }
  update();
}

// Composes the new face completely before it replaces the old one, then renews the controls, drops
// the cached measures and asks the layout for a new size. Sections are pushed in the order combo,
// flavours, add-ons, options, observations, and an empty section gets no header.
void OrdersCardItem::build() {
  using Face = orders_card::CardFace;
  const OrderItem& item = options_.item;
  auto face = std::make_unique<Face>();
  face->name = item.name;
  face->total = totalTextFor(item);
  if (showsUnitValue(item)) face->unit = order_line::money(item.value);
  face->kds = KdsStatusBadge::chipFor(item, session_.useKds);
  // A payment entry reserves the room even while amountPaid is still 0.
  face->paymentRoom = item.amountPaid > 0 || !item.paymentItems.empty();
  if (face->paymentRoom)
    face->payment = OrderItemPaymentBadge::chipFor(item.amount, item.amountPaid);

  using Kind = Face::Detail::Kind;
  // Appends the header to details and its title to sectionTitles together, so the two stay in
  // step. Call it just before pushing the section's own lines.
  auto addSection = [&face](const char* iconName, const char* key) {
    Face::Detail header;
    header.kind = Kind::Header;
    header.icon = QLatin1String(iconName);
    header.text = Translations::tr(QString::fromUtf8(key));
    face->sectionTitles.append(header.text);
    face->details.push_back(std::move(header));
  };
  const Product* product = item.product ? &*item.product : nullptr;
  // Combo items are listed only when the product is present and marked as a combo.
  if (product && product->isCombo && !item.comboItems.empty()) {
    addSection("fast_food", "combo");
    for (const OrderItemCombo& combo : item.comboItems) {
      Face::Detail line;
      line.kind = Kind::Combo;
      line.text = OrdersCardComboItem::comboText(combo);
      face->details.push_back(std::move(line));
    }
  }
  if (!item.flavors.empty()) {
    addSection("group_work", "variacoes");
    // Prices are hidden only when a product is present and says its flavours share its stock; a
    // line without a product shows them.
    const bool priced = !(product && product->stockByMainProduct);
    for (const OrderItemProductFlavor& flavor : item.flavors) {
      Face::Detail line;
      line.kind = Kind::Flavor;
      line.lead = OrdersCardProductFlavorItem::amountText(flavor.amount);
      line.text = flavor.name;
      if (priced) line.value = order_line::money(flavor.value);
      // Appended even when empty, so flavorPrices keeps the same indexes as item.flavors.
      face->flavorPrices.append(line.value);
      face->details.push_back(std::move(line));
    }
  }
  const bool additionalDeletes =
      options_.editable && !kitchenLock() && session_.deleteOrderItemAdditional;
  if (!item.additionals.empty()) {
    addSection("add", "adicionais");
    int shownDeletes = 0;
    for (const OrderItemAdditional& additional : item.additionals) {
      Face::Detail line;
      line.kind = Kind::Additional;
      line.text = additional.name;
      const double amount = static_cast<double>(additional.amount);
      // Up to an amount of 1 the plain value is shown, so 0 reads like 1. An amount of 3 at 2.00
      // gives 6.00 here and a breakdown of "3x " followed by the money text for 2.00.
      line.value =
          order_line::money(additional.amount <= 1 ? additional.value : additional.value * amount);
      if (additional.amount >= 2) {
        line.breakdown = QString::number(additional.amount) + QStringLiteral("x ") +
                         order_line::money(additional.value);
      }
      // The permission is the same for all add-ons of the line, so these numbers run 0, 1, 2
      // exactly like the positions in item.additionals. buildControls() relies on that to find the
      // add-on a button belongs to; skipping a single row here would break the match.
      if (additionalDeletes) line.deleteIndex = shownDeletes++;
      face->details.push_back(std::move(line));
      ++face->additionals;
    }
  }
  if (!item.options.empty()) {
    addSection("tune", "opcionais");
    for (const OrdersCardOptionsList::Group& group :
         OrdersCardOptionsList::groupOptions(item.options)) {
      // A whole group is one detail with its options as rows inside, unlike add-ons, which take
      // one detail each.
      Face::Detail block;
      block.kind = Kind::OptionGroup;
      block.text = group.first.toUpper();
      for (const OrderItemOption& option : group.second) {
        Face::OptionRow row;
        if (option.amount > 1) row.chip = QString::number(option.amount) + QStringLiteral("×");
        row.name = option.optionName;
        // A free option shows its name alone. With an extra of 1.50 and an amount of 2 the value
        // is "+" with the money text for 3.00, and the breakdown is "2× " with the one for 1.50.
        if (option.extraValue > 0) {
          const double amount = static_cast<double>(option.amount);
          row.value = QStringLiteral("+") + order_line::money(option.extraValue * amount);
          if (option.amount > 1) {
            row.breakdown = QString::number(option.amount) + QStringLiteral("× ") +
                            order_line::money(option.extraValue);
          }
        }
        block.options.push_back(std::move(row));
      }
      face->details.push_back(std::move(block));
    }
  }
  if (item.observations && !item.observations->isEmpty()) {
    addSection("library_books", "observacoes");
    Face::Detail text;
    text.kind = Kind::Observation;
    text.text = *item.observations;
    face->details.push_back(std::move(text));
  }

  if (item.user) {
    face->hasUser = true;
    // Trimmed first so that a leading space does not become the initial; a name of spaces alone
    // gives an empty one.
    face->userInitial = item.user->name.trimmed().left(1).toUpper();
    face->footerUser = item.user->name;
    face->footerPhotoThumb = item.user->photoThumb.value_or(QString());
  }
  const bool retroactive = item.isRetroactive();
  face->footerIcon = retroactive ? QStringLiteral("history") : QStringLiteral("clock");
  // Converted to local time, so the day shown can differ from the stored one around midnight.
  face->footerDate = item.eventDate.toLocalTime().toString(orders_card::kShownDate);
  face->footerDateStyle.size = 13;
  face->footerDateStyle.weight = retroactive ? 700 : 400;
  face->footerDateStyle.color =
      retroactive ? orders_card::kRetroactiveOrange : orders_card::kCardGrey;
  face_ = std::move(face);

  // Must follow the swap of face_, because the add-on delete buttons are made from the deleteIndex
  // values of the new face.
  buildControls();
  // A card already laid out places its new controls at once; a new one
  // waits for its width.
  const bool placed = arranged_ != nullptr;
  // Dropped after the controls are renewed, since their number and widths are part of what was
  // measured. A nominalHeight_ of -1 means not measured yet.
  arranged_.reset();
  nominalHeight_ = -1;
  // The new buttons know nothing of a busy line, and setBusy returns early when the flag is
  // unchanged, so the state is applied here again.
  applyBusy();
  updateGeometry();
  if (placed) placeControls();
  update();
}

// Recreates the controls from options_, session_ and the new face. Every control made here also
// goes into controls_, the list the next rebuild clears, so a new kind of control must be added
// there too.
void OrdersCardItem::buildControls() {
  // The old controls go later: a tap on one of them may be what brought the
  // new line.
  for (QWidget* old : controls_) {
    old->hide();
    // Detached at once so that childAt() no longer finds it, while deleteLater() lets a handler
    // still running on it finish.
    old->setParent(nullptr);
    old->deleteLater();
  }
  controls_.clear();
  additionalDeletes_.clear();
  // Which controls exist varies with the line and the session, so pointers are cleared first and
  // the other methods test them for null.
  check_ = nullptr;
  delivered_ = nullptr;
  minus_ = amount_ = plus_ = print_ = delete_ = addAdditional_ = edit_ = nullptr;

  const OrderItem& item = options_.item;
  // The buttons' callbacks hold this guarded pointer instead of this: a detached button waiting
  // for deletion can outlive the card, and the pointer is then null.
  QPointer<OrdersCardItem> self(this);
  if (options_.editable) {
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("check"));
    // Set before the connection below, so the initial state is not reported as a tap.
    check_->setChecked(item.isSelected);
    // Remembered for controls(), which hands it to the arranger as the room the box needs.
    checkSize_ = check_->sizeHint();
    connect(check_, &QCheckBox::toggled, this, [this](bool checked) {
      // The mark is the owner's: put it back until the owner says otherwise.
      {
        const QSignalBlocker quiet(check_);
        check_->setChecked(options_.item.isSelected);
      }
      // Passes the state the user asked for, while options_.item still holds the old one. The
      // owner agrees by calling setSelected or setItem.
      if (options_.onCheck) options_.onCheck(options_.index, checked);
    });
    controls_.append(check_);
  }
  if (item.deliveryDate) {
    delivered_ = new DeliveredMark(
        [self] {
          if (self) self->showDelivered();
        },
        this);
    controls_.append(delivered_);
  }
  for (const orders_card::CardFace::Detail& detail : face_->details) {
    if (detail.deleteIndex < 0) continue;
    // Taken before the append, so the first button gets 0, the index of its add-on in the line.
    const int at = int(additionalDeletes_.size());
    KitIconButton::Options remove;
    remove.icon = order_line::sharedIcon(QStringLiteral("delete"));
    remove.size = 18;
    remove.padding = 3;
    remove.color = KitTheme::current().error;
    remove.onPressed = [self, at] {
      if (!self || !self->options_.onDeleteAdditional) return;
      // Copied because the owner may call setItem from the callback, which would replace
      // options_.item while the add-on passed by reference is still in use.
      const OrderItem line = self->options_.item;
      // The index was fixed when the button was made, so it is checked against the line as it is
      // now.
      if (at < int(line.additionals.size())) {
        self->options_.onDeleteAdditional(line, self->options_.index, line.additionals[size_t(at)],
                                          at);
      }
    };
    auto* button = new KitIconButton(remove, this);
    button->setObjectName(QStringLiteral("deleteAdditional"));
    additionalDeletes_.append(button);
    controls_.append(button);
  }

  const KitTheme& theme = KitTheme::current();
  const bool lock = kitchenLock();
  const bool quantity = quantityEnabled();
  if (session_.quantityButtonsAllowed()) {
    ButtonApp::Options minus;
    minus.text = QStringLiteral("-1");
    minus.themeColor = KitThemeColor::primary();
    minus.textColor = Qt::white;
    minus.isDisabled = !quantity;
    minus.onPressed = [self] {
      if (self) self->changeAmount(-1);
    };
    minus_ = actionButton(QStringLiteral("minusOne"), minus, this);
  }
  ButtonApp::Options amount;
  amount.text = QuantityFormatter::format(item.amount);
  amount.color = QColor::fromRgba(0xFFF2F2F2);
  amount.textColor = orders_card::kCardText;
  amount.width = 58;
  // Shown always; a grey amount is the disabled one.
  amount.isDisabled = !quantity;
  // Tapping the amount opens the same edit action as the edit button.
  amount.onPressed = [self] {
    if (self && self->options_.onEdit)
      self->options_.onEdit(self->options_.item, self->options_.index);
  };
  amount_ = actionButton(QStringLiteral("amount"), amount, this);
  if (session_.quantityButtonsAllowed()) {
    ButtonApp::Options plus;
    plus.text = QStringLiteral("+1");
    plus.themeColor = KitThemeColor::primary();
    plus.textColor = Qt::white;
    plus.isDisabled = !quantity;
    plus.onPressed = [self] {
      if (self) self->changeAmount(1);
    };
    plus_ = actionButton(QStringLiteral("plusOne"), plus, this);
  }
  const QString locked = Translations::tr("item_bloqueado_pela_cozinha");
  if (session_.individualPrinting) {
    ButtonApp::Options print = iconOptions(QStringLiteral("print"), KitThemeColor::secondary());
    // Printing does not change the line, so the kitchen lock does not disable it.
    print.isDisabled = !options_.editable;
    print.onPressed = [self] {
      if (self && self->options_.onPrint) self->options_.onPrint(self->options_.item);
    };
    print_ = actionButton(QStringLiteral("printItem"), print, this);
    print_->setToolTip(Translations::tr("imprimir"));
  }
  if (session_.deleteOrderItemAdditional) {
    ButtonApp::Options remove = iconOptions(QStringLiteral("delete"), theme.error);
    remove.isDisabled = !deleteEnabled();
    remove.onPressed = [self] {
      if (self && self->options_.onDelete) {
        self->options_.onDelete(self->options_.item, self->options_.index);
      }
    };
    delete_ = actionButton(QStringLiteral("deleteItem"), remove, this);
    delete_->setToolTip(lock ? locked : Translations::tr("excluir_item"));
  }
  ButtonApp::Options add = iconOptions(QStringLiteral("add"), KitThemeColor::primary());
  add.isDisabled = !quantity;
  add.onPressed = [self] {
    if (self && self->options_.onAddAdditional) {
      self->options_.onAddAdditional(self->options_.item, self->options_.index);
    }
  };
  addAdditional_ = actionButton(QStringLiteral("addAdditional"), add, this);
  addAdditional_->setToolTip(lock ? locked : Translations::tr("incluir_adicionais"));
  ButtonApp::Options edit = iconOptions(QStringLiteral("edit"), KitThemeColor::tertiary());
  edit.isDisabled = !quantity;
  edit.onPressed = [self] {
    if (self && self->options_.onEdit)
      self->options_.onEdit(self->options_.item, self->options_.index);
  };
  edit_ = actionButton(QStringLiteral("editItem"), edit, this);
  edit_->setToolTip(lock ? locked : Translations::tr("alterar_item"));
  // actionButtons() leaves out the buttons this session does not have, so no null reaches
  // controls_.
  for (ButtonApp* button : actionButtons()) controls_.append(button);
  // Shown with the card; a control made for a card on screen shows now.
  if (isVisible()) {
    for (QWidget* control : controls_) control->show();
  }
}

void OrdersCardItem::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  placeControls();
}

// Moves the child widgets to the rectangles arranged for the present width. Rectangles are matched
// by position, so the arranger's buttons must follow the order of actionButtons(), and its deletes
// the order of the add-ons. The double bounds stop at the shorter list.
void OrdersCardItem::placeControls() {
  const orders_card::CardArrangement& at = arrangedFor(width());
  if (check_) check_->setGeometry(at.check);
  if (delivered_) delivered_->setGeometry(at.delivered);
  for (qsizetype i = 0; i < additionalDeletes_.size() && size_t(i) < at.deletes.size(); ++i) {
    additionalDeletes_[i]->setGeometry(at.deletes[size_t(i)]);
  }
  const QList<ButtonApp*> buttons = actionButtons();
  for (qsizetype i = 0; i < buttons.size() && size_t(i) < at.buttons.size(); ++i) {
    buttons[i]->setGeometry(at.buttons[size_t(i)]);
  }
}

// Describes the controls to the arranger by size and number, so that a height can be measured
// without moving a widget. With the quantity buttons the widths are kActionWidth, 58,
// kActionWidth; without them there is just 58. Edit and add exist on every card, so rightButtons
// runs from 2 to 4.
OrdersCardControls OrdersCardItem::controls() const {
  OrdersCardControls shown;
  if (check_) shown.check = checkSize_;
  shown.delivered = delivered_ != nullptr;
  for (ButtonApp* button : {minus_, amount_, plus_}) {
    if (button)
      shown.quantityWidths.push_back(button->options().width.value_or(orders_card::kActionWidth));
  }
  for (ButtonApp* button : {edit_, addAdditional_, delete_, print_}) {
    if (button) ++shown.rightButtons;
  }
  return shown;
}

// Keeps a single arrangement, keyed by width and primary colour, so a theme change also makes a
// new one. The reference holds until a call with another width or colour, or until build() drops
// it.
const orders_card::CardArrangement& OrdersCardItem::arrangedFor(int width) const {
  if (!arranged_ || arranged_->width != width ||
      arranged_->primary != KitTheme::current().primary) {
    auto arrangement = std::make_unique<orders_card::CardArrangement>();
    arrangement->width = width;
    arrangement->primary = KitTheme::current().primary;
    arrangement->height = OrdersCardArranger::arrange(*face_, controls(), width, arrangement.get());
    arranged_ = std::move(arrangement);
  }
  return *arranged_;
}

// A layout may try several widths, and each new one replaces the cached arrangement. It can
// therefore be left at a width the card does not have, which paintEvent() checks for.
int OrdersCardItem::heightForWidth(int width) const {
  return arrangedFor(width).height;
}

QSize OrdersCardItem::sizeHint() const {
  constexpr int nominal = OrdersCardArranger::kNominalWidth;
  if (arranged_ && arranged_->width == nominal) return {nominal, arranged_->height};
  // Passing nullptr asks for the height alone. The result has its own cache, so a size hint does
  // not push out the arrangement in use.
  if (nominalHeight_ < 0)
    nominalHeight_ = OrdersCardArranger::arrange(*face_, controls(), nominal, nullptr);
  return {nominal, nominalHeight_};
}

QSize OrdersCardItem::minimumSizeHint() const {
  // Never squeezed below its own height: a list that grows in batches keeps
  // the cards already placed as tall as they ask.
  return {200, arranged_ ? arranged_->height : sizeHint().height()};
}

void OrdersCardItem::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = Qt::white;
  // Half a pixel inward on each side puts the 1 px border on whole pixels and keeps it within the
  // widget.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (options_.item.isSelected) {
    fill = KitTheme::current().primary;
    fill.setAlphaF(0.08);
    // The selected fill is the primary colour at 8% opacity, so white goes underneath first;
    // otherwise the parent's background would show through.
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(card, 12, 12);
  }
  painter.setBrush(fill);
  painter.setPen(QPen(QColor::fromRgba(0xFFE6E6E6), 1));
  painter.drawRoundedRect(card, 12, 12);

  if (!arranged_ || arranged_->width != width() ||
      arranged_->primary != KitTheme::current().primary) {
    // Goes through placeControls() rather than arrangedFor() alone, so the child widgets move
    // along with the text about to be painted.
    placeControls();
  }
  OrdersCardArranger::paint(painter, *arranged_, QRectF(event->rect()).adjusted(-2, -2, 2, 2),
                            devicePixelRatioF());
}

// This order is a contract with placeControls(), which pairs it by index with the arranged
// rectangles. Missing buttons are skipped, which shifts the later ones forward.
QList<ButtonApp*> OrdersCardItem::actionButtons() const {
  QList<ButtonApp*> shown;
  for (ButtonApp* button : {minus_, amount_, plus_, print_, delete_, addAdditional_, edit_}) {
    if (button) shown.append(button);
  }
  return shown;
}

// Proposes a new amount to the owner and leaves the card as it is until setItem brings the result.
// A line whose amount is not above 0 is ignored. The result has no lower limit here: -1 on an
// amount of 1 hands the owner 0.
void OrdersCardItem::changeAmount(double delta) {
  if (!(options_.item.amount > 0) || !options_.onAmountChanged) return;
  // A copy through the line's map: the card's own line stays as it is, and
  // the copy starts without the local marks.
  OrderItem copy = OrderItem::fromMap(options_.item.toMap());
  copy.amount += delta;
  options_.onAmountChanged(copy, options_.index);
}

// Covers the action buttons; the check box and the add-on delete icons keep their state.
void OrdersCardItem::applyBusy() {
  const bool busy = options_.item.isBusy;
  for (ButtonApp* button : actionButtons()) order_money::showLoading(button, busy);
}

// Does nothing without a feedback service or a delivery date. The translated sentence carries a
// '#' where the local delivery time goes.
void OrdersCardItem::showDelivered() {
  if (!session_.feedback || !options_.item.deliveryDate) return;
  QString text = Translations::tr("item_entregue_em");
  text.replace(QLatin1Char('#'),
               options_.item.deliveryDate->toLocalTime().toString(orders_card::kShownDate));
  ToastOptions toast;
  toast.type = ToastOverlayTypeEnum::ok;
  toast.duration = std::chrono::seconds(5);
  session_.feedback->toast(text, std::move(toast));
}

void OrdersCardItem::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A grey (disabled) button hands its taps on to the card: a tap on a
  // control is never a tap on the card.
  for (QWidget* under = childAt(at); under && under != this; under = under->parentWidget()) {
    if (qobject_cast<QAbstractButton*>(under)) {
      QFrame::mouseReleaseEvent(event);
      return;
    }
  }
  if (event->button() == Qt::LeftButton && rect().contains(at) && options_.onCheck) {
    // Asks for the opposite of the current selection without applying it, as the check box does.
    // This needs just the callback, so it also works on a card that has no check box.
    options_.onCheck(options_.index, !options_.item.isSelected);
  }
  QFrame::mouseReleaseEvent(event);
}

}  // namespace zunaro
