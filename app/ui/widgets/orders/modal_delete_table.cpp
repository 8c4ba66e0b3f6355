#include "widgets/orders/modal_delete_table.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr QRgb kDeleteDark = 0xFF232323;
constexpr QRgb kDeleteWarningRed = 0xFFD32F2F;
constexpr QRgb kDeleteDarkRed = 0xFFB71C1C;
constexpr QRgb kDeletePaleRed = 0xFFFFEBEE;
constexpr QRgb kDeleteRedBorder = 0xFFEF9A9A;
constexpr QRgb kDeleteButtonRed = 0xFFC42033;

QLabel* deleteLabel(const QString& value, const QFont& font, QRgb color, QWidget* parent,
                    const char* name) {
  auto* label = new QLabel(value, parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(font);
  label->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(color).name()));
  return label;
}

}  // namespace

bool ModalDeleteTable::isFixedTable(const Order& order) {
  return order.orderType == OrderTypeEnum::table && !order.tableRef.isEmpty();
}

ModalDeleteTable::ModalDeleteTable(const Order& order, std::function<void()> onConfirm,
                                   QWidget* parent)
    : KitDialog(parent), onConfirm_(std::move(onConfirm)) {
  setObjectName(QStringLiteral("ModalDeleteTable"));
  setBarrierDismissible(true);
  const bool fixed = isFixedTable(order);
  card()->setMinimumWidth(420);
  card()->setMaximumWidth(520);

  auto* column = new QVBoxLayout(card());
  column->setContentsMargins(30, 28, 30, 22);
  column->setSpacing(14);

  title_ = deleteLabel(Translations::tr("atencao").toUpper(), KitPainting::font(24, 700),
                       fixed ? kDeleteWarningRed : kDeleteDark, card(), "title");
  column->addWidget(title_);
  question_ = deleteLabel(
      Translations::tr(QLatin1String(fixed ? "confirmar_exclusao_pedido_mesa"
                                           : "confirmar_exclusao_pedido_simples")),
      KitPainting::font(17, 700), fixed ? kDeleteWarningRed : kDeleteDark, card(), "question");
  column->addWidget(question_);
  explanation_ = deleteLabel(
      Translations::tr(QString::fromUtf8(fixed ? "alerta_exclusao_pedido_mesa_descricao"
                                               : "alerta_exclusao_pedido_simples_descricao")),
      KitPainting::font(15), fixed ? kDeleteDarkRed : kDeleteDark, card(), "explanation");
  if (fixed) {
    explanation_->setContentsMargins(12, 10, 12, 10);
    explanation_->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 2px solid %3;"
                                               " border-radius: 10px;")
                                    .arg(QColor::fromRgba(kDeleteDarkRed).name(),
                                         QColor::fromRgba(kDeletePaleRed).name(),
                                         QColor::fromRgba(kDeleteRedBorder).name()));
  }
  column->addWidget(explanation_);

  deleteColor_ = fixed ? QColor::fromRgba(kDeleteButtonRed) : KitTheme::brandPrimary();
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  cancel_ = new QPushButton(Translations::tr("cancelar"), card());
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  cancel_->setFont(KitPainting::font(16, 600));
  cancel_->setCursor(Qt::PointingHandCursor);
  cancel_->setStyleSheet(
      QStringLiteral("QPushButton { background: white; color: #232323; border: 1px solid #D5D5D5;"
                     " border-radius: 10px; min-height: 46px; }"
                     "QPushButton:hover { background: #F5F5F5; }"));
  delete_ = new QPushButton(Translations::tr("excluir"), card());
  delete_->setObjectName(QStringLiteral("deleteButton"));
  delete_->setFont(KitPainting::font(16, 600));
  delete_->setCursor(Qt::PointingHandCursor);
  delete_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                        " border-radius: 10px; min-height: 46px; }"
                                        "QPushButton:hover { background: %2; }")
                             .arg(deleteColor_.name(), deleteColor_.lighter(112).name()));
  buttons->addWidget(cancel_, 1);
  buttons->addWidget(delete_, 1);
  column->addSpacing(6);
  column->addLayout(buttons);

  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(delete_, &QPushButton::clicked, this, [this] {
    // Closed first: the caller's delete may open its own dialogs.
    std::function<void()> confirmed = std::exchange(onConfirm_, {});
    accept();
    if (confirmed) confirmed();
  });
}

}  // namespace zunaro
