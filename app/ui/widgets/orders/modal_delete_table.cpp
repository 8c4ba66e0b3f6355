/*
 * Asks for confirmation before an order is deleted, in one of two tones that isFixedTable() picks
 * in the constructor. A table order that carries a table reference gets red texts, a framed
 * explanation and a red button; any other order gets dark, unframed texts. The order is read
 * during construction and not kept, so an open dialog does not follow later changes to it. Nothing
 * is deleted here: confirming closes the dialog and then runs the caller's function, at most once,
 * while cancelling only rejects.
 */
#include "widgets/orders/modal_delete_table.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_painting.h"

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
  // name() gives the colour as #rrggbb without its alpha: 0xFFD32F2F becomes #d32f2f.
  label->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(color).name()));
  return label;
}

}  // namespace

QColor ModalDeleteTable::deleteColor() const {
  // Read from the button itself, because for an order that is not a fixed table no colour is set
  // here and the button picks its own.
  return delete_->fillColor();
}

bool ModalDeleteTable::isFixedTable(const Order& order) {
  // Both parts are needed: a table order with an empty reference is not fixed, and neither is
  // another type that carries one.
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
    // This replaces the sheet that deleteLabel() set, so the text colour has to be given again
    // along with the frame.
    explanation_->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 2px solid %3;"
                                               " border-radius: 10px;")
                                    .arg(QColor::fromRgba(kDeleteDarkRed).name(),
                                         QColor::fromRgba(kDeletePaleRed).name(),
                                         QColor::fromRgba(kDeleteRedBorder).name()));
  }
  column->addWidget(explanation_);

  // A fixed table's delete keeps the warning's red; any other takes the
  // pair's own confirm colour.
  AlertButtons::Options pair;
  pair.confirmText = Translations::tr("excluir");
  pair.onConfirm = [this] {
    // Closed first: the caller's delete may open its own dialogs.
    std::function<void()> confirmed = std::exchange(onConfirm_, {});
    // The function has been moved into a local by now, so a second press finds onConfirm_ empty,
    // and the call below does not depend on the dialog's members after it has closed.
    accept();
    if (confirmed) confirmed();
  };
  pair.onCancel = [this] { reject(); };
  pair.destructive = true;
  if (fixed) pair.confirmColor = QColor::fromRgba(kDeleteButtonRed);
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), card());
  // The pair makes both buttons; the pointers are kept for the accessors, and deleteColor() reads
  // delete_ without a check.
  cancel_ = buttons->cancelButton();
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  delete_ = buttons->confirmButton();
  delete_->setObjectName(QStringLiteral("deleteButton"));
  column->addSpacing(6);
  column->addWidget(buttons);
}

}  // namespace zunaro
