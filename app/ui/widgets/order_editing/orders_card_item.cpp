#include "widgets/order_editing/orders_card_item.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <chrono>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/tint_chip.h"
#include "widgets/order_editing/order_item_badges.h"
#include "widgets/order_editing/order_line_parts.h"
#include "widgets/order_editing/orders_card_detail_lines.h"

namespace zunaro {
namespace {

const QColor kCardText = QColor::fromRgba(0xFF232323);
const QColor kCardGrey = QColor::fromRgba(0xFF8A8A8A);
const QColor kRetroactiveOrange = QColor::fromRgba(0xFFFFAE71);
const QString kShownDate = QStringLiteral("dd/MM/yyyy HH:mm");
constexpr int kActionHeight = 34;
constexpr int kActionWidth = 42;

QString cardTr(const char* key) {
  return Translations::tr(QLatin1String(key));
}

// The frame around the quantity buttons.
class QuantityFrame : public QWidget {
 public:
  explicit QuantityFrame(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(0xFFE0E0E0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
};

// Who launched the line: the first letter of the name in a circle. The
// photo addresses ride along for the photo viewer.
class LineUserAvatar : public QWidget {
 public:
  LineUserAvatar(const User& user, QColor tint, QWidget* parent)
      : QWidget(parent), initial_(user.name.trimmed().left(1).toUpper()), tint_(std::move(tint)) {
    setFixedSize(30, 30);
    setObjectName(QStringLiteral("userPhoto"));
    setProperty("photo", user.photo.value_or(QString()));
    setProperty("photoThumb", user.photoThumb.value_or(QString()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = tint_;
    fill.setAlphaF(0.18);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(rect()));
    if (initial_.isEmpty()) {
      paintKitIcon(painter, KitIcon::Person, QRectF(rect()).adjusted(6, 6, -6, -6), tint_);
    } else {
      painter.setPen(tint_);
      painter.setFont(KitPainting::font(13, 700));
      painter.drawText(rect(), Qt::AlignCenter, initial_);
    }
  }

 private:
  QString initial_;
  QColor tint_;
};

// The delivered mark: a verified icon that tells when on a tap.
class DeliveredMark : public QWidget {
 public:
  DeliveredMark(std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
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
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    event->accept();
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  std::function<void()> onTap_;
};

// A clock painted with the kit's own symbol, in the footer's grey.
class ClockMark : public QWidget {
 public:
  explicit ClockMark(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
    setObjectName(QStringLiteral("clockIcon"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintKitIcon(painter, KitIcon::Clock, QRectF(rect()), kCardGrey);
  }
};

// A section's header: its icon and translated label, painted as one widget.
class SectionHeader : public QWidget {
 public:
  SectionHeader(QString iconName, QString title, QColor tint, QWidget* parent)
      : QWidget(parent),
        iconName_(std::move(iconName)),
        title_(std::move(title)),
        tint_(std::move(tint)) {
    setObjectName(QStringLiteral("sectionHeader"));
    setFixedHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  const QString& title() const { return title_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 5), order_line::icon(iconName_, 16, tint_, devicePixelRatioF()));
    painter.setPen(tint_);
    painter.setFont(KitPainting::font(13, 600));
    painter.drawText(QRectF(22, 4, width() - 22, height() - 4), Qt::AlignLeft | Qt::AlignVCenter,
                     title_);
  }

 private:
  QString iconName_;
  QString title_;
  QColor tint_;
};

ButtonApp* actionButton(const QString& objectName, ButtonApp::Options options, QWidget* parent) {
  options.height = kActionHeight;
  options.width = options.width.value_or(kActionWidth);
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

}  // namespace

OrdersCardItem::OrdersCardItem(Options options, OrderLineSession session, QWidget* parent)
    : QFrame(parent), options_(std::move(options)), session_(std::move(session)) {
  setObjectName(QStringLiteral("ordersCardItem"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  build();
}

bool OrdersCardItem::kitchenLock() const {
  return session_.useKds && options_.item.isBlockedByKds();
}

bool OrdersCardItem::quantityEnabled() const {
  return options_.editable && !kitchenLock();
}

bool OrdersCardItem::deleteEnabled() const {
  return options_.canDelete.value_or(options_.editable);
}

QString OrdersCardItem::totalTextFor(const OrderItem& item) {
  return order_line::money(item.totalItem());
}

bool OrdersCardItem::showsUnitValue(const OrderItem& item) {
  return item.amount != 1 || !item.additionals.empty() || !item.options.empty();
}

void OrdersCardItem::setItem(OrderItem item, int index, bool editable,
                             std::optional<bool> canDelete) {
  options_.item = std::move(item);
  options_.index = index;
  options_.editable = editable;
  options_.canDelete = canDelete;
  build();
}

void OrdersCardItem::setBusy(bool busy) {
  if (options_.item.isBusy == busy) return;
  options_.item.isBusy = busy;
  applyBusy();
}

void OrdersCardItem::setSelected(bool selected) {
  if (options_.item.isSelected == selected) return;
  options_.item.isSelected = selected;
  if (check_) {
    const QSignalBlocker quiet(check_);
    check_->setChecked(selected);
  }
  update();
}

void OrdersCardItem::build() {
  // Everything below the card is made again from the line. The old parts
  // go later: a tap on one of them may be what brought the new line.
  if (content_) {
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  check_ = nullptr;
  delivered_ = nullptr;
  kds_ = nullptr;
  name_ = unit_ = footerUser_ = footerDate_ = nullptr;
  total_ = nullptr;
  totalText_.clear();
  payment_ = nullptr;
  minus_ = amount_ = plus_ = print_ = delete_ = addAdditional_ = edit_ = nullptr;
  footerIcon_ = nullptr;
  sectionTitles_.clear();

  content_ = new QWidget(this);
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(14, 12, 14, 10);
  layout->setSpacing(8);
  layout->addWidget(buildHeader());
  buildSections(layout);
  layout->addWidget(buildActions());
  auto* divider = new QFrame(content_);
  divider->setFixedHeight(1);
  divider->setObjectName(QStringLiteral("footerDivider"));
  divider->setAutoFillBackground(true);
  QPalette line = divider->palette();
  line.setColor(QPalette::Window, QColor::fromRgba(0xFFEAEAEA));
  divider->setPalette(line);
  layout->addWidget(divider);
  layout->addWidget(buildFooter());
  static_cast<QVBoxLayout*>(this->layout())->addWidget(content_);
  applyBusy();
  update();
}

QWidget* OrdersCardItem::buildHeader() {
  const OrderItem& item = options_.item;
  auto* header = new QWidget(content_);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  if (options_.editable) {
    check_ = new QCheckBox(header);
    check_->setObjectName(QStringLiteral("check"));
    check_->setChecked(item.isSelected);
    connect(check_, &QCheckBox::toggled, this, [this](bool checked) {
      // The mark is the owner's: put it back until the owner says otherwise.
      {
        const QSignalBlocker quiet(check_);
        check_->setChecked(options_.item.isSelected);
      }
      if (options_.onCheck) options_.onCheck(options_.index, checked);
    });
    row->addWidget(check_, 0, Qt::AlignTop);
  }
  if (item.deliveryDate) {
    QPointer<OrdersCardItem> self(this);
    delivered_ = new DeliveredMark(
        [self] {
          if (self) self->showDelivered();
        },
        header);
    row->addWidget(delivered_, 0, Qt::AlignTop);
  }
  kds_ = new KdsStatusBadge(item, session_.useKds, header);
  if (kds_->chip()) {
    row->addWidget(kds_, 0, Qt::AlignTop);
    row->addSpacing(2);
  } else {
    row->addWidget(kds_);
  }
  name_ = order_line::label(item.name, 16, 600, kCardText, header, true);
  name_->setObjectName(QStringLiteral("lineName"));
  row->addWidget(name_, 1, Qt::AlignTop);

  auto* money = new QVBoxLayout();
  money->setSpacing(3);
  // The line total in a light tint of the primary colour.
  auto* total = new TintChip(totalTextFor(item),
                             {.tint = KitTheme::current().primary,
                              .fontSize = 15,
                              .fillAlpha = 0.12,
                              .radius = 6,
                              .horizontalPadding = 18,
                              .textColor = kCardText},
                             header);
  total->setObjectName(QStringLiteral("lineTotal"));
  total_ = total;
  totalText_ = total->text();
  money->addWidget(total, 0, Qt::AlignRight);
  if (showsUnitValue(item)) {
    unit_ = order_line::label(order_line::money(item.value), 12, 400, kCardGrey, header);
    unit_->setObjectName(QStringLiteral("unitValue"));
    money->addWidget(unit_, 0, Qt::AlignRight);
  }
  if (item.amountPaid > 0 || !item.paymentItems.empty()) {
    payment_ = new OrderItemPaymentBadge(item.amount, item.amountPaid, header);
    money->addWidget(payment_, 0, Qt::AlignRight);
  }
  row->addLayout(money);
  return header;
}

void OrdersCardItem::buildSections(QVBoxLayout* layout) {
  const OrderItem& item = options_.item;
  const QColor tint = KitTheme::current().primary;
  auto addSection = [&](const char* iconName, const char* key) {
    const QString title = cardTr(key);
    layout->addWidget(new SectionHeader(QLatin1String(iconName), title, tint, content_));
    sectionTitles_.append(title);
  };
  const Product* product = item.product ? &*item.product : nullptr;
  if (product && product->isCombo && !item.comboItems.empty()) {
    addSection("fast_food", "combo");
    for (const OrderItemCombo& combo : item.comboItems) {
      layout->addWidget(new OrdersCardComboItem(combo, content_));
    }
  }
  if (!item.flavors.empty()) {
    addSection("group_work", "variacoes");
    for (const OrderItemProductFlavor& flavor : item.flavors) {
      layout->addWidget(new OrdersCardProductFlavorItem(flavor, product, content_));
    }
  }
  if (!item.additionals.empty()) {
    addSection("add", "adicionais");
    const bool canDelete = options_.editable && !kitchenLock();
    QPointer<OrdersCardItem> self(this);
    for (size_t i = 0; i < item.additionals.size(); ++i) {
      auto onDelete = [self](const OrderItemAdditional& additional, int additionalIndex) {
        if (self && self->options_.onDeleteAdditional) {
          self->options_.onDeleteAdditional(self->options_.item, self->options_.index, additional,
                                            additionalIndex);
        }
      };
      layout->addWidget(new OrdersCardAdditionalItem(item.additionals[i], int(i), onDelete,
                                                     canDelete, session_.deleteOrderItemAdditional,
                                                     content_));
    }
  }
  if (!item.options.empty()) {
    addSection("tune", "opcionais");
    layout->addWidget(new OrdersCardOptionsList(item.options, content_));
  }
  if (item.observations && !item.observations->isEmpty()) {
    addSection("library_books", "observacoes");
    KitText* text = order_line::label(*item.observations, 13, 400, kCardText, content_, true);
    text->setObjectName(QStringLiteral("observationText"));
    layout->addWidget(text);
  }
}

QWidget* OrdersCardItem::buildActions() {
  const KitTheme& theme = KitTheme::current();
  const bool lock = kitchenLock();
  const bool quantity = quantityEnabled();
  auto* actions = new QWidget(content_);
  auto* row = new QHBoxLayout(actions);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(6);

  auto* frame = new QuantityFrame(actions);
  auto* quantityRow = new QHBoxLayout(frame);
  quantityRow->setContentsMargins(3, 3, 3, 3);
  quantityRow->setSpacing(4);
  QPointer<OrdersCardItem> self(this);
  if (session_.quantityButtonsAllowed()) {
    ButtonApp::Options minus;
    minus.text = QStringLiteral("-1");
    minus.color = theme.primary;
    minus.textColor = Qt::white;
    minus.isDisabled = !quantity;
    minus.onPressed = [self] {
      if (self) self->changeAmount(-1);
    };
    minus_ = actionButton(QStringLiteral("minusOne"), minus, frame);
    quantityRow->addWidget(minus_);
  }
  ButtonApp::Options amount;
  amount.text = QuantityFormatter::format(options_.item.amount);
  amount.color = QColor::fromRgba(0xFFF2F2F2);
  amount.textColor = kCardText;
  amount.width = 58;
  // Shown always; a grey amount is the disabled one.
  amount.isDisabled = !quantity;
  amount.onPressed = [self] {
    if (self && self->options_.onEdit)
      self->options_.onEdit(self->options_.item, self->options_.index);
  };
  amount_ = actionButton(QStringLiteral("amount"), amount, frame);
  quantityRow->addWidget(amount_);
  if (session_.quantityButtonsAllowed()) {
    ButtonApp::Options plus;
    plus.text = QStringLiteral("+1");
    plus.color = theme.primary;
    plus.textColor = Qt::white;
    plus.isDisabled = !quantity;
    plus.onPressed = [self] {
      if (self) self->changeAmount(1);
    };
    plus_ = actionButton(QStringLiteral("plusOne"), plus, frame);
    quantityRow->addWidget(plus_);
  }
  row->addWidget(frame);
  row->addStretch(1);

  const QString locked = cardTr("item_bloqueado_pela_cozinha");
  if (session_.individualPrinting) {
    ButtonApp::Options print = iconOptions(QStringLiteral("print"), theme.secondary);
    print.isDisabled = !options_.editable;
    print.onPressed = [self] {
      if (self && self->options_.onPrint) self->options_.onPrint(self->options_.item);
    };
    print_ = actionButton(QStringLiteral("printItem"), print, actions);
    print_->setToolTip(cardTr("imprimir"));
    row->addWidget(print_);
  }
  if (session_.deleteOrderItemAdditional) {
    ButtonApp::Options remove = iconOptions(QStringLiteral("delete"), theme.error);
    remove.isDisabled = !deleteEnabled();
    remove.onPressed = [self] {
      if (self && self->options_.onDelete) {
        self->options_.onDelete(self->options_.item, self->options_.index);
      }
    };
    delete_ = actionButton(QStringLiteral("deleteItem"), remove, actions);
    delete_->setToolTip(lock ? locked : cardTr("excluir_item"));
    row->addWidget(delete_);
  }
  ButtonApp::Options add = iconOptions(QStringLiteral("add"), theme.primary);
  add.isDisabled = !quantity;
  add.onPressed = [self] {
    if (self && self->options_.onAddAdditional) {
      self->options_.onAddAdditional(self->options_.item, self->options_.index);
    }
  };
  addAdditional_ = actionButton(QStringLiteral("addAdditional"), add, actions);
  addAdditional_->setToolTip(lock ? locked : cardTr("incluir_adicionais"));
  row->addWidget(addAdditional_);
  ButtonApp::Options edit = iconOptions(QStringLiteral("edit"), theme.tertiary);
  edit.isDisabled = !quantity;
  edit.onPressed = [self] {
    if (self && self->options_.onEdit)
      self->options_.onEdit(self->options_.item, self->options_.index);
  };
  edit_ = actionButton(QStringLiteral("editItem"), edit, actions);
  edit_->setToolTip(lock ? locked : cardTr("alterar_item"));
  row->addWidget(edit_);
  return actions;
}

QWidget* OrdersCardItem::buildFooter() {
  const OrderItem& item = options_.item;
  auto* footer = new QWidget(content_);
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  if (item.user) {
    row->addWidget(new LineUserAvatar(*item.user, KitTheme::current().primary, footer));
    footerUser_ = order_line::label(item.user->name, 13, 500, kCardText, footer);
    footerUser_->setObjectName(QStringLiteral("footerUser"));
    row->addWidget(footerUser_);
  }
  row->addStretch(1);
  const bool retroactive = item.isRetroactive();
  if (retroactive) {
    footerIcon_ =
        new order_line::IconMark(QStringLiteral("history"), 16, kRetroactiveOrange, footer);
    footerIcon_->setObjectName(QStringLiteral("historyIcon"));
  } else {
    footerIcon_ = new ClockMark(footer);
  }
  row->addWidget(footerIcon_);
  footerDate_ = order_line::label(item.eventDate.toLocalTime().toString(kShownDate), 13,
                                  retroactive ? 700 : 400,
                                  retroactive ? kRetroactiveOrange : kCardGrey, footer);
  footerDate_->setObjectName(QStringLiteral("footerDate"));
  row->addWidget(footerDate_);
  return footer;
}

QStringList OrdersCardItem::sectionTitles() const {
  return sectionTitles_;
}

QList<ButtonApp*> OrdersCardItem::actionButtons() const {
  QList<ButtonApp*> shown;
  for (ButtonApp* button : {minus_, amount_, plus_, print_, delete_, addAdditional_, edit_}) {
    if (button) shown.append(button);
  }
  return shown;
}

void OrdersCardItem::changeAmount(double delta) {
  if (!(options_.item.amount > 0) || !options_.onAmountChanged) return;
  // A copy through the line's map: the card's own line stays as it is, and
  // the copy starts without the local marks.
  OrderItem copy = OrderItem::fromMap(options_.item.toMap());
  copy.amount += delta;
  options_.onAmountChanged(copy, options_.index);
}

void OrdersCardItem::applyBusy() {
  const bool busy = options_.item.isBusy;
  for (ButtonApp* button : actionButtons()) {
    if (button->options().isLoading == busy) continue;
    ButtonApp::Options changed = button->options();
    changed.isLoading = busy;
    button->setOptions(std::move(changed));
  }
}

void OrdersCardItem::showDelivered() {
  if (!session_.feedback || !options_.item.deliveryDate) return;
  QString text = cardTr("item_entregue_em");
  text.replace(QLatin1Char('#'), options_.item.deliveryDate->toLocalTime().toString(kShownDate));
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
    options_.onCheck(options_.index, !options_.item.isSelected);
  }
  QFrame::mouseReleaseEvent(event);
}

void OrdersCardItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = Qt::white;
  if (options_.item.isSelected) {
    fill = KitTheme::current().primary;
    fill.setAlphaF(0.08);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
  painter.setBrush(fill);
  painter.setPen(QPen(QColor::fromRgba(0xFFE6E6E6), 1));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace zunaro
