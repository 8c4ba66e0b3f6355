/*
 * Runs the low stock search, updates rows in place after a stock entry and prepares the printout.
 * Each search passes through prepareSearch(), which turns the typed minimum into a number and
 * builds the body of page 1; without a body nothing is sent. The pages object loads the rows and
 * reports failures through the hooks of rulesOf(). applyNewStock() edits those loaded rows, and
 * printRows() copies them for the printer.
 */
#include "provider/reports/report_low_stock_screen_provider.h"

#include <QRegularExpression>
#include <QVariantMap>

#include <exception>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "provider/reports/report_reply_reader.h"
#include "service/api/report_service.h"
#include "translations/translations.h"
#include "utils/logging/error_logger.h"
#include "utils/reports_to_print.h"

namespace zunaro {

namespace {

// A free coroutine with parameters by value: they are moved or copied into its frame and last
// until the printout is built. Were the builder lambda itself the coroutine, its captures would
// live in the lambda object and could be gone before the work resumed.
QCoro::Task<QByteArray> buildLowStockPrintout(ReportsToPrint reports, QString companyName,
                                              Printer printer, ReportPrintouts::Rows rows,
                                              QString userName) {
  QCoro::Task<QByteArray> built = reports.generateLowStockReport(
      std::move(companyName), std::move(printer), std::move(rows), std::move(userName));
  co_return co_await std::move(built);
}

}  // namespace

// minStockText_ starts from filter_.minStock, so filter_ must stay declared before it: members are
// initialised in declaration order. rulesOf() gets `this` earlier still, and may only store it.
ReportLowStockScreenProvider::ReportLowStockScreenProvider(Api& api, Feedback* feedback,
                                                           AuthProvider* auth,
                                                           ErrorLogger* errorLog, QObject* parent)
    : ReportRowsHolder(api, feedback, {.call = &ReportService::lowStock}, rulesOf(this), feedback,
                       parent),
      auth_(auth),
      errorLog_(errorLog),
      minStockText_(QString::number(filter_.minStock)) {}

PagedListRules ReportLowStockScreenProvider::rulesOf(ReportLowStockScreenProvider* self) {
  PagedListRules rules;
  // A refused first page shows the error view only; an exception its toast.
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.firstPageHook = [self](const ApiError* failure) {
    if (failure) self->setHasError(true);
  };
  rules.laterPage = PagedListRules::LaterPage::Hook;
  rules.laterPageHook = [self](const ApiError* failure) {
    // Handled and cancelled failures stay silent, as does a call without an ApiError.
    if (!failure || failure->handled || failure->kind == ApiErrorKind::Cancelled) return;
    Feedback* out = self->feedback();
    if (!out || self->isDisposed()) return;
    // Only a refusal without serverMessage gets the general sentence; a refusal that has it, and
    // failures of other kinds, show their own message.
    const bool own = failure->kind != ApiErrorKind::Refused || failure->serverMessage;
    out->toast(own ? failure->message : QStringLiteral("Falha ao carregar mais dados"),
               ToastOverlayTypeEnum::error);
  };
  rules.pagingFromFailure = true;
  rules.ended = [self] { self->setWasRequested(true); };
  return rules;
}

void ReportLowStockScreenProvider::setWasRequested(bool value) {
  // Every end of a load calls this with true, so the test limits the notification to the first
  // one.
  if (wasRequested_ == value) return;
  wasRequested_ = value;
  notifyListeners();
}

std::optional<int> ReportLowStockScreenProvider::parseMinStock(const QString& text) {
  // At most three ASCII digits, so toInt() cannot overflow. " 007 " gives 7 and "0" gives 0, while
  // "", "-1", "2.5" and "1000" give nothing.
  static const QRegularExpression whole(QStringLiteral("^[0-9]{1,3}$"));
  const QString trimmed = text.trimmed();
  if (!whole.match(trimmed).hasMatch()) return std::nullopt;
  return trimmed.toInt();
}

// Changes the filter and redraws, but starts no search; the loaded rows stay as they are until the
// next one.
void ReportLowStockScreenProvider::changeStockFilter(bool value) {
  filter_.considersStockZero = value;
  notifyListeners();
}

void ReportLowStockScreenProvider::changeStockConsideredFilter(bool value) {
  filter_.productsNotConsidered = value;
  notifyListeners();
}

void ReportLowStockScreenProvider::setCategories(const QList<Category>& categories) {
  filter_.categoryIds.assign(categories.begin(), categories.end());
}

// Returns a body only when a search may start. A disposed provider, a refused minimum and an
// exception all give nullopt, which both callers take as "send nothing".
std::optional<JsonObject> ReportLowStockScreenProvider::prepareSearch() {
  if (isDisposed()) return std::nullopt;
  try {
    const std::optional<int> minimum = parseMinStock(minStockText_);
    if (!minimum) {
      // filter_.minStock is left alone here, so it keeps the last accepted number while the field
      // shows the refused text.
      minStockError_ = Translations::tr(QStringLiteral("informe_um_valor_valido"));
      notifyListeners();
      return std::nullopt;
    }
    minStockError_.clear();
    filter_.minStock = *minimum;
    // Notifies before the body is returned, so an old error under the field disappears before the
    // request starts.
    notifyListeners();
    JsonObject body = filter_.toMap();
    body["page"] = 1;
    body["per_page"] = kPerPage;
    return body;
  } catch (const std::exception& error) {
    // The failure is only logged; no toast or error view is set, and control falls to the nullopt
    // below.
    if (errorLog_) {
      errorLog_->log(QString::fromUtf8(error.what()),
                     QStringLiteral("ReportLowStock.filterReport"));
    }
  }
  return std::nullopt;
}

void ReportLowStockScreenProvider::filterReport() {
  if (std::optional<JsonObject> body = prepareSearch()) pages().reload(std::move(*body));
}

QCoro::Task<bool> ReportLowStockScreenProvider::filterReportAndWait() {
  std::optional<JsonObject> body = prepareSearch();
  if (!body) co_return false;
  QCoro::Task<bool> loaded = pages().reloadAndWait(std::move(*body));
  co_return co_await std::move(loaded);
}

bool ReportLowStockScreenProvider::canAddStock() const {
  // The QPointer turns null when the session object is destroyed, which then counts as signed out.
  const AuthProvider* auth = auth_.data();
  if (auth == nullptr || !auth->isSignedIn()) return false;
  return auth->user().company.configuration.useStock &&
         auth->hasAdminPermission(QStringLiteral("manage_stock_movimentations"));
}

void ReportLowStockScreenProvider::applyNewStock(int index, qint64 productId, double newStock) {
  if (isDisposed()) return;
  // A reference to the loaded list itself, so the new value is written into the rows that the
  // screen reads, without a reload.
  QList<Product>& rows = pages().rows();
  int at = -1;
  // The index is only a hint, checked against the id because the list may have changed since. If
  // product 70 was at 3 and is now at 5, row 3 fails the test and the scan finds row 5.
  if (index >= 0 && index < rows.size() && rows.at(index).id == productId) {
    at = index;
  } else {
    for (int i = 0; i < rows.size(); ++i) {
      if (rows.at(i).id == productId) {
        at = i;
        break;
      }
    }
  }
  if (at < 0) return;
  // Only the stock changes: a row whose new stock is above the searched minimum stays until the
  // next search.
  rows[at].stock = newStock;
  notifyListeners();
}

// Copies the values out of the rows, so the result does not follow later changes to the list.
ReportPrintouts::Rows ReportLowStockScreenProvider::printRows() const {
  ReportPrintouts::Rows out;
  out.reserve(rows().size());
  for (const Product& row : rows()) {
    out.append(
        QVariantMap{{QStringLiteral("name"), row.name}, {QStringLiteral("stock"), row.stock}});
  }
  return out;
}

std::optional<PrintBuilder> ReportLowStockScreenProvider::printBuilder() {
  if (isDisposed()) return std::nullopt;
  if (rows().isEmpty()) {
    if (Feedback* out = feedback()) {
      out->toast(Translations::tr(QStringLiteral("nenhum_produto_com_estoque_baixo")),
                 ToastOverlayTypeEnum::warn);
    }
    return std::nullopt;
  }
  AuthProvider* auth = auth_.data();
  // A missing or signed-out session does not stop the printout; company and user name are then
  // empty.
  const bool signedIn = auth != nullptr && auth->isSignedIn();
  const ReportsToPrint reports(auth, feedback());
  // Rows and names are captured by value now, while the printer arrives only when the builder is
  // called. A search made in between does not change what is printed, and the builder can be
  // called again with another printer.
  PrintBuilder builder = [reports, companyName = signedIn ? auth->user().company.name : QString(),
                          rows = printRows(),
                          userName = signedIn ? auth->user().name : QString()](Printer printer) {
    return buildLowStockPrintout(reports, companyName, std::move(printer), rows, userName);
  };
  return builder;
}

}  // namespace zunaro
