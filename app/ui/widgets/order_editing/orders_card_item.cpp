#include "widgets/order_editing/orders_card_item.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <deque>
#include <cmath>

#include "feedback/feedback.h"
#include "models/product.h"
#include "translations/translations.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_editing/order_line_parts.h"
#include "widgets/order_editing/orders_card_detail_lines.h"

namespace zunaro {
namespace {

const QColor kCardText = QColor::fromRgba(0xFF232323);
const QColor kCardGrey = QColor::fromRgba(0xFF8A8A8A);
const QColor kRetroactiveOrange = QColor::fromRgba(0xFFFFAE71);
const QColor kCardDividerGrey = QColor::fromRgba(0xFFEAEAEA);
const QString kShownDate = QStringLiteral("dd/MM/yyyy HH:mm");
constexpr int kActionHeight = 34;
constexpr int kActionWidth = 42;
constexpr int kCardMarginX = 14;
constexpr int kCardMarginTop = 12;
constexpr int kCardMarginBottom = 10;
constexpr int kCardSpacing = 8;
constexpr double kCardDetailSize = 13;
// The width a card is measured at before it has one of its own.
constexpr int kCardNominalWidth = 560;

QString cardTr(const char* key) {
  return Translations::tr(QLatin1String(key));
}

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

// A text's box as the kit's texts give it: at least the style's size.
double cardLineBox(const QFontMetricsF& metrics, double size) {
  return std::max(std::ceil(size), std::ceil(metrics.height()));
}

}  // namespace

// What the card shows, worked out from the line once per build.
struct OrdersCardItem::Face {
  struct OptionRow {
    QString chip;  // "2×" for an option taken more than once
    QString name;
    QString value;
    QString breakdown;
  };
  struct Detail {
    enum class Kind { Header, Combo, Flavor, Additional, OptionGroup, Observation };
    Kind kind{Kind::Header};
    QString icon;  // a header's
    QString text;  // a header's title, the combo text, a name, the observation
    QString lead;  // a flavour's amount
    QString value;
    QString breakdown;
    int deleteIndex{-1};
    std::vector<OptionRow> options;
  };

  QString name;
  QString total;
  QString unit;
  std::optional<OrderItemChip> kds;
  std::optional<OrderItemChip> payment;
  bool paymentRoom{false};
  std::vector<Detail> details;
  QStringList sectionTitles;
  QStringList flavorPrices;
  int additionals{0};
  bool hasUser{false};
  QString userInitial;
  QString footerUser;
  QString footerPhotoThumb;
  QString footerDate;
  KitTextStyle footerDateStyle;
  QString footerIcon;
};

namespace {

// One painting step of a card.
struct CardPaintOp {
  enum class Kind { Text, Wrapped, Chip, Tint, Dot, Fill, Icon, Clock, Avatar, Outline };
  Kind kind{Kind::Text};
  QRectF box;
  QString text;
  QFont font;
  QColor color;
  QColor fill;
  int flags{0};
  double radius{0};
  std::shared_ptr<QTextLayout> layout;
  const OrderItemChip* chip{};
};

}  // namespace

// What is painted where, for one width.
struct OrdersCardItem::Arrangement {
  int width{-1};
  int height{0};
  std::vector<CardPaintOp> ops;
  QRect check;
  QRect delivered;
  std::vector<QRect> deletes;
  std::vector<QRect> buttons;  // in actionButtons() order
};

namespace {

using Op = CardPaintOp;

// A font of the card with its metrics, made once per arrangement.
struct CardFont {
  double size;
  int weight;
  QFont font;
  QFontMetricsF metrics;
  double lineBox;
  std::vector<std::pair<QString, double>> widths;
};

// Adds painting steps while measuring: `out` is null when only the height
// is wanted. Fonts and text widths are worked out once per arrangement.
class CardPen {
 public:
  explicit CardPen(std::vector<Op>* out) : out_(out) {}

  CardFont& font(double size, int weight) {
    for (CardFont& known : fonts_) {
      if (known.size == size && known.weight == weight) return known;
    }
    QFont made = KitPainting::font(size, weight);
    QFontMetricsF metrics(made);
    const double box = cardLineBox(metrics, size);
    fonts_.push_back({size, weight, std::move(made), std::move(metrics), box, {}});
    return fonts_.back();
  }

  double advance(CardFont& font, const QString& text) {
    for (const auto& [known, width] : font.widths) {
      if (known == text) return width;
    }
    const double width = font.metrics.horizontalAdvance(text);
    font.widths.emplace_back(text, width);
    return width;
  }

  // One line of text at its natural width (clipped to `maxWidth`); answers
  // its size.
  QSizeF line(const QString& text, double size, int weight, const QColor& color, QPointF at,
              double maxWidth, int align = Qt::AlignLeft | Qt::AlignVCenter, bool elide = false) {
    CardFont& face = font(size, weight);
    const double natural = std::ceil(advance(face, text)) + 1;
    const double width = std::min(natural, maxWidth);
    if (out_) {
      Op op;
      op.kind = Op::Kind::Text;
      op.box = QRectF(at, QSizeF(std::max(0.0, width), face.lineBox));
      op.text = elide && natural > maxWidth
                    ? face.metrics.elidedText(text, Qt::ElideRight, maxWidth)
                    : text;
      op.font = face.font;
      op.color = color;
      op.flags = align;
      out_->push_back(std::move(op));
    }
    return {width, face.lineBox};
  }

  double lineWidth(const QString& text, double size, int weight) {
    return std::ceil(advance(font(size, weight), text)) + 1;
  }

  // A text wrapped to `width` (at word boundaries, or anywhere for a word
  // longer than the line); answers its height.
  double wrapped(const QString& text, double size, int weight, const QColor& color, QPointF at,
                 double width) {
    CardFont& face = font(size, weight);
    width = std::max(width, 1.0);
    if (advance(face, text) <= width && !text.contains(QLatin1Char('\n'))) {
      return line(text, size, weight, color, at, width).height();
    }
    auto layout = std::make_shared<QTextLayout>(text, face.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    for (QTextLine next = layout->createLine(); next.isValid(); next = layout->createLine()) {
      next.setLineWidth(width);
      next.setPosition(QPointF(0, y));
      y += next.height();
    }
    layout->endLayout();
    const double height = std::max(y, face.lineBox);
    if (out_) {
      Op op;
      op.kind = Op::Kind::Wrapped;
      op.box = QRectF(at, QSizeF(width, height));
      op.color = color;
      op.layout = std::move(layout);
      out_->push_back(std::move(op));
    }
    return height;
  }

  void add(Op op) {
    if (out_) out_->push_back(std::move(op));
  }

 private:
  std::vector<Op>* out_;
  // A deque: the references handed out stay valid as it grows.
  std::deque<CardFont> fonts_;
};

// A short text on a light tint of a colour (the line total, an option's
// "2×"): its size.
QSizeF cardTintSize(const QString& text, double fontSize, int padding, std::optional<int> height) {
  const QFontMetrics metrics(KitPainting::font(fontSize, 700));
  return QSizeF(metrics.horizontalAdvance(text) + padding, height.value_or(metrics.height() + 8));
}

Op cardTintOp(const QString& text, double fontSize, QRectF box, QColor tint, double alpha,
              double radius, QColor textColor) {
  Op op;
  op.kind = Op::Kind::Tint;
  op.box = box;
  op.text = text;
  op.font = KitPainting::font(fontSize, 700);
  tint.setAlphaF(alpha);
  op.fill = tint;
  op.color = std::move(textColor);
  op.radius = radius;
  return op;
}

Op cardOp(Op::Kind kind, QRectF box, QColor color, QString text = QString()) {
  Op op;
  op.kind = kind;
  op.box = box;
  op.color = std::move(color);
  op.text = std::move(text);
  return op;
}

}  // namespace

OrdersCardItem::OrdersCardItem(Options options, OrderLineSession session, QWidget* parent)
    : QFrame(parent), options_(std::move(options)), session_(std::move(session)) {
  setObjectName(QStringLiteral("ordersCardItem"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  build();
}

OrdersCardItem::~OrdersCardItem() = default;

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
  const OrderItem& item = options_.item;
  auto face = std::make_unique<Face>();
  face->name = item.name;
  face->total = totalTextFor(item);
  if (showsUnitValue(item)) face->unit = order_line::money(item.value);
  face->kds = KdsStatusBadge::chipFor(item, session_.useKds);
  face->paymentRoom = item.amountPaid > 0 || !item.paymentItems.empty();
  if (face->paymentRoom)
    face->payment = OrderItemPaymentBadge::chipFor(item.amount, item.amountPaid);

  using Kind = Face::Detail::Kind;
  auto addSection = [&face](const char* iconName, const char* key) {
    Face::Detail header;
    header.kind = Kind::Header;
    header.icon = QLatin1String(iconName);
    header.text = cardTr(key);
    face->sectionTitles.append(header.text);
    face->details.push_back(std::move(header));
  };
  const Product* product = item.product ? &*item.product : nullptr;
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
    const bool priced = !(product && product->stockByMainProduct);
    for (const OrderItemProductFlavor& flavor : item.flavors) {
      Face::Detail line;
      line.kind = Kind::Flavor;
      line.lead = OrdersCardProductFlavorItem::amountText(flavor.amount);
      line.text = flavor.name;
      if (priced) line.value = order_line::money(flavor.value);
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
      line.value =
          order_line::money(additional.amount <= 1 ? additional.value : additional.value * amount);
      if (additional.amount >= 2) {
        line.breakdown = QString::number(additional.amount) + QStringLiteral("x ") +
                         order_line::money(additional.value);
      }
      if (additionalDeletes) line.deleteIndex = shownDeletes++;
      face->details.push_back(std::move(line));
      ++face->additionals;
    }
  }
  if (!item.options.empty()) {
    addSection("tune", "opcionais");
    for (const OrdersCardOptionsList::Group& group :
         OrdersCardOptionsList::groupOptions(item.options)) {
      Face::Detail block;
      block.kind = Kind::OptionGroup;
      block.text = group.first.toUpper();
      for (const OrderItemOption& option : group.second) {
        Face::OptionRow row;
        if (option.amount > 1) row.chip = QString::number(option.amount) + QStringLiteral("×");
        row.name = option.optionName;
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
    face->userInitial = item.user->name.trimmed().left(1).toUpper();
    face->footerUser = item.user->name;
    face->footerPhotoThumb = item.user->photoThumb.value_or(QString());
  }
  const bool retroactive = item.isRetroactive();
  face->footerIcon = retroactive ? QStringLiteral("history") : QStringLiteral("clock");
  face->footerDate = item.eventDate.toLocalTime().toString(kShownDate);
  face->footerDateStyle.size = 13;
  face->footerDateStyle.weight = retroactive ? 700 : 400;
  face->footerDateStyle.color = retroactive ? kRetroactiveOrange : kCardGrey;
  face_ = std::move(face);

  buildControls();
  // A card already laid out places its new controls at once; a new one
  // waits for its width.
  const bool placed = arranged_ != nullptr;
  arranged_.reset();
  nominalHeight_ = -1;
  applyBusy();
  updateGeometry();
  if (placed) placeControls();
  update();
}

void OrdersCardItem::buildControls() {
  // The old controls go later: a tap on one of them may be what brought the
  // new line.
  for (QWidget* old : controls_) {
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  }
  controls_.clear();
  additionalDeletes_.clear();
  check_ = nullptr;
  delivered_ = nullptr;
  minus_ = amount_ = plus_ = print_ = delete_ = addAdditional_ = edit_ = nullptr;

  const OrderItem& item = options_.item;
  QPointer<OrdersCardItem> self(this);
  if (options_.editable) {
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("check"));
    check_->setChecked(item.isSelected);
    checkSize_ = check_->sizeHint();
    connect(check_, &QCheckBox::toggled, this, [this](bool checked) {
      // The mark is the owner's: put it back until the owner says otherwise.
      {
        const QSignalBlocker quiet(check_);
        check_->setChecked(options_.item.isSelected);
      }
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
  for (const Face::Detail& detail : face_->details) {
    if (detail.deleteIndex < 0) continue;
    const int at = int(additionalDeletes_.size());
    KitIconButton::Options remove;
    remove.icon = order_line::sharedIcon(QStringLiteral("delete"));
    remove.size = 18;
    remove.padding = 3;
    remove.color = KitTheme::current().error;
    remove.onPressed = [self, at] {
      if (!self || !self->options_.onDeleteAdditional) return;
      const OrderItem line = self->options_.item;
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
    minus.color = theme.primary;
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
  amount.textColor = kCardText;
  amount.width = 58;
  // Shown always; a grey amount is the disabled one.
  amount.isDisabled = !quantity;
  amount.onPressed = [self] {
    if (self && self->options_.onEdit)
      self->options_.onEdit(self->options_.item, self->options_.index);
  };
  amount_ = actionButton(QStringLiteral("amount"), amount, this);
  if (session_.quantityButtonsAllowed()) {
    ButtonApp::Options plus;
    plus.text = QStringLiteral("+1");
    plus.color = theme.primary;
    plus.textColor = Qt::white;
    plus.isDisabled = !quantity;
    plus.onPressed = [self] {
      if (self) self->changeAmount(1);
    };
    plus_ = actionButton(QStringLiteral("plusOne"), plus, this);
  }
  const QString locked = cardTr("item_bloqueado_pela_cozinha");
  if (session_.individualPrinting) {
    ButtonApp::Options print = iconOptions(QStringLiteral("print"), theme.secondary);
    print.isDisabled = !options_.editable;
    print.onPressed = [self] {
      if (self && self->options_.onPrint) self->options_.onPrint(self->options_.item);
    };
    print_ = actionButton(QStringLiteral("printItem"), print, this);
    print_->setToolTip(cardTr("imprimir"));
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
    delete_->setToolTip(lock ? locked : cardTr("excluir_item"));
  }
  ButtonApp::Options add = iconOptions(QStringLiteral("add"), theme.primary);
  add.isDisabled = !quantity;
  add.onPressed = [self] {
    if (self && self->options_.onAddAdditional) {
      self->options_.onAddAdditional(self->options_.item, self->options_.index);
    }
  };
  addAdditional_ = actionButton(QStringLiteral("addAdditional"), add, this);
  addAdditional_->setToolTip(lock ? locked : cardTr("incluir_adicionais"));
  ButtonApp::Options edit = iconOptions(QStringLiteral("edit"), theme.tertiary);
  edit.isDisabled = !quantity;
  edit.onPressed = [self] {
    if (self && self->options_.onEdit)
      self->options_.onEdit(self->options_.item, self->options_.index);
  };
  edit_ = actionButton(QStringLiteral("editItem"), edit, this);
  edit_->setToolTip(lock ? locked : cardTr("alterar_item"));
  for (ButtonApp* button : actionButtons()) controls_.append(button);
  // Shown with the card; a control made for a card on screen shows now.
  if (isVisible()) {
    for (QWidget* control : controls_) control->show();
  }
}

int OrdersCardItem::arrange(int width, Arrangement* out) const {
  const Face& face = *face_;
  const QColor primary = KitTheme::current().primary;
  CardPen pen(out ? &out->ops : nullptr);
  const double left = kCardMarginX;
  const double right = std::max(left + 40, double(width - kCardMarginX));
  double y = kCardMarginTop;

  // The header: check box, delivered mark, kitchen chip, the name, and the
  // money on the right.
  double x = left;
  double headerHeight = 0;
  if (check_) {
    const QSize size = checkSize_;
    if (out) out->check = QRect(QPoint(int(x), int(y)), size);
    x += size.width() + 6;
    headerHeight = std::max(headerHeight, double(size.height()));
  }
  if (delivered_) {
    if (out) out->delivered = QRect(int(x), int(y), 22, 22);
    x += 22 + 6;
    headerHeight = std::max(headerHeight, 22.0);
  }
  if (face.kds) {
    const QSize size = OrderItemChipWidget::sizeFor(*face.kds);
    if (out) {
      Op op;
      op.kind = Op::Kind::Chip;
      op.box = QRectF(QPointF(x, y), QSizeF(size));
      op.chip = &*face.kds;
      out->ops.push_back(std::move(op));
    }
    x += size.width() + 6 + 2;
    headerHeight = std::max(headerHeight, double(size.height()));
  }
  const QSizeF total = cardTintSize(face.total, 15, 18, std::nullopt);
  double moneyWidth = total.width();
  if (!face.unit.isEmpty()) moneyWidth = std::max(moneyWidth, pen.lineWidth(face.unit, 12, 400));
  QSize paymentSize;
  if (face.payment) paymentSize = OrderItemChipWidget::sizeFor(*face.payment);
  moneyWidth = std::max(moneyWidth, double(paymentSize.width()));
  {
    double moneyY = y;
    pen.add(cardTintOp(face.total, 15, QRectF(QPointF(right - total.width(), moneyY), total),
                       primary, 0.12, 6, kCardText));
    moneyY += total.height();
    if (!face.unit.isEmpty()) {
      const double unitWidth = pen.lineWidth(face.unit, 12, 400);
      moneyY += 3;
      moneyY +=
          pen.line(face.unit, 12, 400, kCardGrey, QPointF(right - unitWidth, moneyY), unitWidth)
              .height();
    }
    if (face.paymentRoom) {
      moneyY += 3;
      if (face.payment && out) {
        Op op;
        op.kind = Op::Kind::Chip;
        op.box = QRectF(QPointF(right - paymentSize.width(), moneyY), QSizeF(paymentSize));
        op.chip = &*face.payment;
        out->ops.push_back(std::move(op));
      }
      moneyY += paymentSize.height();
    }
    headerHeight = std::max(headerHeight, moneyY - y);
  }
  const double nameWidth = std::max(20.0, right - moneyWidth - 6 - x);
  headerHeight =
      std::max(headerHeight, pen.wrapped(face.name, 16, 600, kCardText, QPointF(x, y), nameWidth));
  y += headerHeight;

  // The sections, each part below the one before.
  using Kind = Face::Detail::Kind;
  const double innerWidth = right - left;
  for (const Face::Detail& detail : face.details) {
    y += kCardSpacing;
    switch (detail.kind) {
      case Kind::Header: {
        Op icon = cardOp(Op::Kind::Icon, QRectF(left, y + 5, 16, 16), primary, detail.icon);
        pen.add(std::move(icon));
        pen.line(detail.text, 13, 600, primary, QPointF(left + 22, y + 4), innerWidth - 22);
        y += 22;
        break;
      }
      case Kind::Combo: {
        pen.add(cardOp(Op::Kind::Dot, QRectF(left, y, 10, 16), kCardGrey));
        const QSizeF size =
            pen.line(detail.text, kCardDetailSize, 400, kCardText, QPointF(left + 16, y),
                     innerWidth - 16, Qt::AlignLeft | Qt::AlignVCenter, true);
        y += std::max(16.0, size.height());
        break;
      }
      case Kind::Flavor: {
        const QSizeF lead = pen.line(detail.lead, 12, 700, kCardText, QPointF(left, y), 30);
        double valueWidth = 0;
        if (!detail.value.isEmpty()) {
          valueWidth = pen.lineWidth(detail.value, kCardDetailSize, 500);
          pen.line(detail.value, kCardDetailSize, 500, kCardText, QPointF(right - valueWidth, y),
                   valueWidth);
          valueWidth += 8;
        }
        const double nameHeight = pen.wrapped(detail.text, kCardDetailSize, 400, kCardText,
                                              QPointF(left + 38, y), innerWidth - 38 - valueWidth);
        y += std::max(lead.height(), nameHeight);
        break;
      }
      case Kind::Additional: {
        double end = right;
        double height = 0;
        if (detail.deleteIndex >= 0) {
          const QRect box(int(right) - 24, int(y), 24, 24);
          if (out) out->deletes.push_back(box);
          end -= 24 + 6;
          height = 24;
        }
        double valueWidth = pen.lineWidth(detail.value, kCardDetailSize, 500);
        if (!detail.breakdown.isEmpty())
          valueWidth = std::max(valueWidth, pen.lineWidth(detail.breakdown, 11, 400));
        double priceY = y;
        priceY += pen.line(detail.value, kCardDetailSize, 500, kCardText,
                           QPointF(end - pen.lineWidth(detail.value, kCardDetailSize, 500), priceY),
                           valueWidth, Qt::AlignRight | Qt::AlignVCenter)
                      .height();
        if (!detail.breakdown.isEmpty()) {
          const double breakdownWidth = pen.lineWidth(detail.breakdown, 11, 400);
          priceY += pen.line(detail.breakdown, 11, 400, kCardGrey,
                             QPointF(end - breakdownWidth, priceY), breakdownWidth)
                        .height();
        }
        height = std::max(height, priceY - y);
        height = std::max(height, pen.wrapped(detail.text, kCardDetailSize, 400, kCardText,
                                              QPointF(left, y), end - valueWidth - 6 - left));
        y += height;
        break;
      }
      case Kind::OptionGroup: {
        // The group's name in spaced capitals, its options behind a rule.
        QFont spaced = KitPainting::font(11, 700);
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        const QFontMetricsF metrics(spaced);
        const double titleHeight = cardLineBox(metrics, 11);
        if (out) {
          Op title = cardOp(Op::Kind::Text, QRectF(left, y, innerWidth, titleHeight), primary,
                            detail.text);
          title.font = spaced;
          title.flags = Qt::AlignLeft | Qt::AlignVCenter;
          out->ops.push_back(std::move(title));
        }
        y += titleHeight + 3;
        const double rowsTop = y;
        const double rowLeft = left + 2 + 2 + 8;
        for (size_t i = 0; i < detail.options.size(); ++i) {
          const Face::OptionRow& row = detail.options[i];
          if (i > 0) y += 2;
          double rowHeight = 0;
          double nameLeft = rowLeft;
          if (!row.chip.isEmpty()) {
            const QSizeF chip = cardTintSize(row.chip, 11, 10, 18);
            pen.add(cardTintOp(row.chip, 11, QRectF(QPointF(rowLeft, y), chip), primary, 0.15, 5,
                               primary));
            nameLeft += chip.width() + 6;
            rowHeight = chip.height();
          } else {
            pen.add(cardOp(Op::Kind::Dot, QRectF(rowLeft, y, 10, 16), kCardGrey));
            nameLeft += 16;
            rowHeight = 16;
          }
          double valueWidth = 0;
          if (!row.value.isEmpty()) {
            valueWidth = pen.lineWidth(row.value, kCardDetailSize, 500);
            if (!row.breakdown.isEmpty())
              valueWidth = std::max(valueWidth, pen.lineWidth(row.breakdown, 11, 400));
            const double valueOwn = pen.lineWidth(row.value, kCardDetailSize, 500);
            double priceY = y;
            priceY += pen.line(row.value, kCardDetailSize, 500, kCardText,
                               QPointF(right - valueOwn, priceY), valueOwn)
                          .height();
            if (!row.breakdown.isEmpty()) {
              const double breakdownWidth = pen.lineWidth(row.breakdown, 11, 400);
              priceY += pen.line(row.breakdown, 11, 400, kCardGrey,
                                 QPointF(right - breakdownWidth, priceY), breakdownWidth)
                            .height();
            }
            rowHeight = std::max(rowHeight, priceY - y);
            valueWidth += 6;
          }
          rowHeight =
              std::max(rowHeight, pen.wrapped(row.name, kCardDetailSize, 400, kCardText,
                                              QPointF(nameLeft, y), right - valueWidth - nameLeft));
          y += rowHeight;
        }
        pen.add(cardOp(Op::Kind::Fill, QRectF(left + 2, rowsTop, 2, y - rowsTop), primary));
        break;
      }
      case Kind::Observation:
        y += pen.wrapped(detail.text, 13, 400, kCardText, QPointF(left, y), innerWidth);
        break;
    }
  }

  // The action row: the quantity buttons in their frame on the left, the
  // others on the right.
  y += kCardSpacing + 2;
  {
    double bx = left + 3;
    bool inFrame = true;
    double frameEnd = left;
    std::vector<QRect> placed;
    for (ButtonApp* button : {minus_, amount_, plus_}) {
      if (!button) continue;
      const int w = button->options().width.value_or(kActionWidth);
      placed.emplace_back(int(bx), int(y + 3), w, kActionHeight);
      bx += w + 4;
      frameEnd = bx - 4 + 3;
    }
    inFrame = !placed.empty();
    if (inFrame)
      pen.add(cardOp(Op::Kind::Outline, QRectF(left, y, frameEnd - left, 40),
                     QColor::fromRgba(0xFFE0E0E0)));
    double rx = right;
    std::vector<QRect> rightSide;
    for (ButtonApp* button : {edit_, addAdditional_, delete_, print_}) {
      if (!button) continue;
      rx -= kActionWidth;
      rightSide.emplace_back(int(rx), int(y + 3), kActionWidth, kActionHeight);
      rx -= 6;
    }
    std::reverse(rightSide.begin(), rightSide.end());
    if (out) {
      out->buttons = placed;
      out->buttons.insert(out->buttons.end(), rightSide.begin(), rightSide.end());
    }
  }
  y += 40 + 2;

  // The divider and the footer: who launched the line and when.
  y += kCardSpacing;
  pen.add(cardOp(Op::Kind::Fill, QRectF(left, y, innerWidth, 1), kCardDividerGrey));
  y += 1 + kCardSpacing;
  double footerHeight = 16;
  const KitTextStyle& dateStyle = face.footerDateStyle;
  const double dateWidth = pen.lineWidth(face.footerDate, dateStyle.size, dateStyle.weight);
  const QFontMetricsF dateMetrics(KitPainting::font(dateStyle.size, dateStyle.weight));
  const double dateHeight = cardLineBox(dateMetrics, dateStyle.size);
  double userHeight = 0;
  if (face.hasUser) {
    footerHeight = std::max(footerHeight, 30.0);
    userHeight = cardLineBox(QFontMetricsF(KitPainting::font(13, 500)), 13);
  }
  footerHeight = std::max({footerHeight, dateHeight, userHeight});
  if (out) {
    const double dateX = right - dateWidth;
    pen.line(face.footerDate, dateStyle.size, dateStyle.weight, dateStyle.color,
             QPointF(dateX, y + (footerHeight - dateHeight) / 2), dateWidth);
    const QRectF iconBox(dateX - 8 - 16, y + (footerHeight - 16) / 2, 16, 16);
    if (face.footerIcon == QLatin1String("history")) {
      pen.add(cardOp(Op::Kind::Icon, iconBox, kRetroactiveOrange, face.footerIcon));
    } else {
      pen.add(cardOp(Op::Kind::Clock, iconBox, kCardGrey));
    }
    if (face.hasUser) {
      pen.add(cardOp(Op::Kind::Avatar, QRectF(left, y + (footerHeight - 30) / 2, 30, 30), primary,
                     face.userInitial));
      const double userX = left + 30 + 8;
      pen.line(face.footerUser, 13, 500, kCardText,
               QPointF(userX, y + (footerHeight - userHeight) / 2),
               std::max(0.0, iconBox.left() - 8 - userX));
    }
  }
  y += footerHeight + kCardMarginBottom;
  return int(std::ceil(y));
}

const OrdersCardItem::Arrangement& OrdersCardItem::arrangedFor(int width) const {
  if (!arranged_ || arranged_->width != width) {
    auto arrangement = std::make_unique<Arrangement>();
    arrangement->width = width;
    arrangement->height = arrange(width, arrangement.get());
    arranged_ = std::move(arrangement);
  }
  return *arranged_;
}

int OrdersCardItem::heightForWidth(int width) const {
  return arrangedFor(width).height;
}

QSize OrdersCardItem::sizeHint() const {
  if (arranged_ && arranged_->width == kCardNominalWidth)
    return {kCardNominalWidth, arranged_->height};
  if (nominalHeight_ < 0) nominalHeight_ = arrange(kCardNominalWidth, nullptr);
  return {kCardNominalWidth, nominalHeight_};
}

QSize OrdersCardItem::minimumSizeHint() const {
  // Never squeezed below its own height: a list that grows in batches keeps
  // the cards already placed as tall as they ask.
  return {200, arranged_ ? arranged_->height : sizeHint().height()};
}

void OrdersCardItem::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  placeControls();
}

void OrdersCardItem::placeControls() {
  const Arrangement& at = arrangedFor(width());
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

void OrdersCardItem::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = Qt::white;
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (options_.item.isSelected) {
    fill = KitTheme::current().primary;
    fill.setAlphaF(0.08);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(card, 12, 12);
  }
  painter.setBrush(fill);
  painter.setPen(QPen(QColor::fromRgba(0xFFE6E6E6), 1));
  painter.drawRoundedRect(card, 12, 12);

  if (!arranged_ || arranged_->width != width()) placeControls();
  const Arrangement& arranged = *arranged_;
  const qreal ratio = devicePixelRatioF();
  const QRectF dirty = QRectF(event->rect()).adjusted(-2, -2, 2, 2);
  for (const Op& op : arranged.ops) {
    if (!op.box.intersects(dirty)) continue;
    switch (op.kind) {
      case Op::Kind::Text:
        painter.setPen(op.color);
        painter.setFont(op.font);
        painter.drawText(op.box, op.flags, op.text);
        break;
      case Op::Kind::Wrapped:
        painter.setPen(op.color);
        op.layout->draw(&painter, op.box.topLeft());
        break;
      case Op::Kind::Chip:
        OrderItemChipWidget::paint(painter, *op.chip, op.box, ratio);
        break;
      case Op::Kind::Tint:
        painter.setPen(Qt::NoPen);
        painter.setBrush(op.fill);
        painter.drawRoundedRect(op.box, op.radius, op.radius);
        painter.setPen(op.color);
        painter.setFont(op.font);
        painter.drawText(op.box, Qt::AlignCenter, op.text);
        break;
      case Op::Kind::Dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(op.color);
        painter.drawEllipse(QPointF(op.box.left() + 4, op.box.center().y()), 2.5, 2.5);
        break;
      case Op::Kind::Fill:
        painter.fillRect(op.box, op.color);
        break;
      case Op::Kind::Icon:
        painter.drawPixmap(op.box.topLeft(),
                           order_line::icon(op.text, op.box.width(), op.color, ratio));
        break;
      case Op::Kind::Clock:
        paintKitIcon(painter, KitIcon::Clock, op.box, op.color);
        break;
      case Op::Kind::Avatar: {
        // Who launched the line: the first letter of the name in a circle.
        QColor tint = op.color;
        tint.setAlphaF(0.18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(op.box);
        if (op.text.isEmpty()) {
          paintKitIcon(painter, KitIcon::Person, op.box.adjusted(6, 6, -6, -6), op.color);
        } else {
          painter.setPen(op.color);
          painter.setFont(KitPainting::font(13, 700));
          painter.drawText(op.box, Qt::AlignCenter, op.text);
        }
        break;
      }
      case Op::Kind::Outline:
        painter.setPen(QPen(op.color, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(op.box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        break;
    }
  }
}

}  // namespace zunaro
