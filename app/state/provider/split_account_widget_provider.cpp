/*
 * Divides an order's pending total by a typed head count. wholeCount() turns unreadable text into
 * 0, so splitAccount() needs a single test, below 1, to refuse bad text, zero and negative counts
 * alike.
 */
#include "provider/split_account_widget_provider.h"

#include <exception>

#include "feedback/feedback.h"
#include "translations/translations.h"

namespace zunaro {
namespace {

// A whole number with an optional sign; 0 for anything else.
qint64 wholeCount(const QString& text) {
  const QString trimmed = text.trimmed();
  qsizetype start = 0;
  if (!trimmed.isEmpty() &&
      (trimmed.front() == QLatin1Char('-') || trimmed.front() == QLatin1Char('+'))) {
    start = 1;
  }
  // Empty text and a lone sign have no digits to read. The limit of 12 digits keeps the conversion
  // below from overflowing: 999999999999 is read, while a number with 13 digits gives 0.
  if (start == trimmed.size() || trimmed.size() - start > 12) return 0;
  for (qsizetype i = start; i < trimmed.size(); ++i) {
    if (trimmed[i] < QLatin1Char('0') || trimmed[i] > QLatin1Char('9')) return 0;
  }
  return trimmed.toLongLong();
}

}  // namespace

SplitAccountWidgetProvider::SplitAccountWidgetProvider(Order order, Feedback* feedback,
                                                       QObject* parent)
    : NotifierDefault(feedback, parent), order_(std::move(order)) {}

void SplitAccountWidgetProvider::splitAccount() {
  try {
    const qint64 count = wholeCount(people_.text());
    // A negative count would give a negative share: refused like 0.
    if (count < 1) {
      error_ = Translations::tr(QStringLiteral("informe_um_numero_valido"));
      setResult(0);
      return;
    }
    error_.clear();
    // The count is at least 1 here, so there is no division by zero. The share is not rounded: 100
    // for 3 people gives 33.333 and so on.
    setResult(order_.pendingTotal() / double(count));
  } catch (const std::exception& error) {
    result_ = 0;
    notifyListeners();
    if (Feedback* out = feedback()) out->toast(QString::fromUtf8(error.what()));
  }
}

}  // namespace zunaro
