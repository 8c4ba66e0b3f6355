#include "widgets/clients/prepaid_movement_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <array>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

const QColor kTileGreen = QColor::fromRgba(0xFF2E7D32);
const QColor kTileRed = QColor::fromRgba(0xFFD32F2F);
const QColor kTileGrey = QColor::fromRgba(0xFF6B6B6B);

}  // namespace

QString PrepaidMovementTile::iconFor(PrepaidMovementTypeEnum type) {
  // In the order of the type's members.
  static constexpr std::array<const char*, kPrepaidMovementTypeEnumTable.size()> kIcons{
      "add", "shopping_bag", "remove", "history", "receipt"};
  return QString::fromLatin1(kIcons[static_cast<std::size_t>(type)]);
}

QString PrepaidMovementTile::signedValue(const ClientPrepaidMovement& movement) {
  return (movement.isCredit ? QStringLiteral("+") : QStringLiteral("-")) +
         CurrencyInputMask::formatDouble(movement.value);
}

QString PrepaidMovementTile::details(const ClientPrepaidMovement& movement) {
  QStringList parts;
  if (movement.paymentMethod && !movement.paymentMethod->name.isEmpty()) {
    parts << movement.paymentMethod->name;
  }
  if (movement.user && !movement.user->name.isEmpty()) parts << movement.user->name;
  if (movement.eventDate && movement.eventDate->isValid()) {
    parts << movement.eventDate->toLocalTime().toString(QStringLiteral("dd/MM/yy HH:mm"));
  }
  return parts.join(QStringLiteral(" · "));
}

PrepaidMovementTile::PrepaidMovementTile(const ClientPrepaidMovement& movement,
                                         std::function<void()> onTap, QWidget* parent)
    : Pressable<QFrame>(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("prepaidMovementTile"));
  setStyleSheet(QStringLiteral(
      "#prepaidMovementTile{background:white;border:1px solid #E2E5EA;border-radius:10px;}"));
  if (onTap_) setCursor(Qt::PointingHandCursor);
  accent_ = movement.isCredit ? kTileGreen : kTileRed;
  iconName_ = iconFor(movement.type);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(12);
  row->addWidget(kitIconLabel(iconName_, 26, accent_, this), 0, Qt::AlignTop);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(2);
  type_ =
      payment_form::text(PrepaidMovementTypeEnumNames::getName(movement.type).value_or(QString()),
                         15, 600, QColor::fromRgba(0xFF232323), this);
  middle->addWidget(type_);
  if (const QString line = details(movement); !line.isEmpty()) {
    details_ = payment_form::text(line, 13, 400, kTileGrey, this);
    details_->setMaximumHeight(details_->fontMetrics().lineSpacing() * 2 + 2);
    middle->addWidget(details_);
  }
  if (movement.observations && !movement.observations->trimmed().isEmpty()) {
    QLabel* note = payment_form::text(*movement.observations, 13, 400, kTileGrey, this);
    note->setMaximumHeight(note->fontMetrics().lineSpacing() * 3 + 2);
    middle->addWidget(note);
  }
  if (movement.hasOrder() && onTap_) {
    orderLink_ = payment_form::text(Translations::tr(QStringLiteral("ver_pedido")), 13, 600,
                                    payment_form::primaryColor(), this);
    orderLink_->setObjectName(QStringLiteral("prepaidOrderLink"));
    middle->addWidget(orderLink_);
  }
  row->addLayout(middle, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  value_ = payment_form::text(signedValue(movement), 16, 700, accent_, this);
  value_->setWordWrap(false);
  value_->setAlignment(Qt::AlignRight);
  right->addWidget(value_);
  QLabel* after = payment_form::text(Translations::tr(QStringLiteral("saldo")) + u' ' +
                                         CurrencyInputMask::formatDouble(movement.balanceAfter),
                                     12, 400, kTileGrey, this);
  after->setWordWrap(false);
  after->setAlignment(Qt::AlignRight);
  right->addWidget(after);
  right->addStretch(1);
  row->addLayout(right);
}

}  // namespace zunaro
