/*
 * Edits one order line through text fields and hands the result to onChange_ as a separate copy.
 * init() loads the fields and remembers how they started; save() compares against those starting
 * points, so quantity, value and date are written only when changed and display rounding does not
 * creep into the line. Name and observations are written trimmed each time. The first refused
 * field ends the save, leaving later ones unchecked.
 */
#include "provider/change_order_item_amount_widget_provider.h"

#include <QPointer>
#include <QRegularExpression>

#include <cmath>
#include <exception>

#include "feedback/feedback.h"
#include "provider/order_dialog_deps.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"
#include "utils/retroactive_window.h"

namespace zunaro {

ChangeOrderItemAmountWidgetProvider::ChangeOrderItemAmountWidgetProvider(OrderItem item,
                                                                         OnChange onChange,
                                                                         OrderLineSession session,
                                                                         QObject* parent)
    : NotifierDefault(session.feedback, parent),
      item_(std::move(item)),
      onChange_(std::move(onChange)),
      session_(std::move(session)) {
  init();
}

void ChangeOrderItemAmountWidgetProvider::init() {
  try {
    description_.controller.setText(item_.name);
    // A NaN or infinite figure is shown as 0.
    quantity_.controller.setText(
        QuantityFormatter::format(std::isfinite(item_.amount) ? item_.amount : 0.0));
    value_.controller.setText(
        CurrencyInputMask::formatDouble(std::isfinite(item_.value) ? item_.value : 0.0));
    observations_.controller.setText(item_.observations.value_or(QString()));
    // An invalid QDateTime stands for "no launch date" here, and save() tests for it with
    // isValid().
    launchDate_ = item_.isRetroactive() ? item_.eventDate : QDateTime();
    // Read back from the controllers after formatting, so that save() compares text with text and
    // an untouched field matches exactly.
    initialQuantity_ = quantity_.controller.text();
    initialValue_ = value_.controller.text();
    initialLaunchDate_ = launchDate_;
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) out->toast(QString::fromUtf8(error.what()));
  }
}

QString ChangeOrderItemAmountWidgetProvider::quantityAccepted(const QString& text) {
  // Each part is optional, so the pattern matches at the start of whatever is typed, if only with
  // nothing: "12,3456" gives "12,345", "1.2.3" gives "1.2" and "abc" gives an empty text.
  static const QRegularExpression pattern(QStringLiteral("^\\d*[.,]?\\d{0,3}"));
  return pattern.match(text).captured(0);
}

double ChangeOrderItemAmountWidgetProvider::parseQuantity(const QString& text) {
  QString plain = text.trimmed();
  plain.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double quantity = plain.toDouble(&ok);
  return ok && std::isfinite(quantity) ? quantity : 0.0;
}

// Ends the loading state because a refused save leaves before its last line; the caller must still
// co_return itself.
void ChangeOrderItemAmountWidgetProvider::fail(FormTextField<>& field, const char* key) {
  field.refuse(Translations::tr(QLatin1String(key)));
  setIsLoading(false);
}

QCoro::Task<void> ChangeOrderItemAmountWidgetProvider::save() {
  if (isLoading()) co_return;
  // The sheet may be destroyed while the opener's task is awaited, so `self` is tested before
  // members are used after that wait.
  QPointer<ChangeOrderItemAmountWidgetProvider> self(this);
  setIsLoading(true);
  try {
    OrderItem copy = OrderItem::fromMap(item_.toMap());

    const QString name = description_.controller.text().trimmed();
    if (name.size() < 2) {
      fail(description_, "informe_descricao_valida");
      co_return;
    }
    description_.error.clear();
    copy.name = name;

    const QString valueText = value_.controller.text().trimmed();
    if (valueText.isEmpty()) {
      fail(value_, "informe_um_valor_valido");
      co_return;
    }
    value_.error.clear();
    // An untouched value keeps the line's own, unrounded.
    if (value_.controller.text() != initialValue_) {
      bool ok = false;
      const double value = CurrencyInputMask::unformat(valueText).toDouble(&ok);
      copy.value = ok && std::isfinite(value) ? value : 0.0;
    }

    // A quantity must be above 0 and, on a saved line, not below what was
    // paid of it already; an untouched one keeps the line's own.
    if (quantity_.controller.text() != initialQuantity_) {
      const double quantity = parseQuantity(quantity_.controller.text());
      // With 2 already paid on a saved line, 1.5 is refused and 2 is accepted. On a line without a
      // positive id the paid amount is not looked at.
      if (!(quantity > 0) || (item_.id > 0 && quantity < item_.amountPaid)) {
        fail(quantity_, "informe_a_quantidade");
        co_return;
      }
      copy.amount = quantity;
    }
    quantity_.error.clear();

    copy.observations = observations_.controller.text().trimmed();

    // Three cases: a cleared date moves a back-dated line to its creation time, a changed date
    // must lie inside the window, and an unchanged one is left alone. A line whose date has since
    // left the window can therefore still have its other fields edited.
    if (!launchDate_.isValid()) {
      // Cleared: the copy is no longer back-dated.
      if (item_.isRetroactive()) copy.eventDate = copy.createdAt;
    } else if (launchDate_ != initialLaunchDate_) {
      const QDateTime now = nowFrom(session_.clock);
      if (!isInsideRetroactiveWindow(launchDate_, now)) {
        if (Feedback* out = feedback()) {
          out->toast(Translations::tr(QStringLiteral("data_lancamento_fora_janela")),
                     ToastOverlayTypeEnum::error);
        }
        setIsLoading(false);
        co_return;
      }
      copy.eventDate = launchDate_;
    }
    notifyListeners();

    if (onChange_) {
      QCoro::Task<void> handed = onChange_(std::move(copy));
      co_await std::move(handed);
    }
  } catch (const std::exception& error) {
    if (self) toastThrown(feedback(), error);
  }
  // Reached after success and after an exception alike, so a failed hand-over does not leave the
  // sheet loading.
  if (self) setIsLoading(false);
}

}  // namespace zunaro
