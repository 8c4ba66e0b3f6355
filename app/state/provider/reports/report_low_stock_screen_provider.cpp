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

QCoro::Task<QByteArray> buildLowStockPrintout(ReportsToPrint reports, QString companyName,
                                              Printer printer, ReportPrintouts::Rows rows,
                                              QString userName) {
  QCoro::Task<QByteArray> built = reports.generateLowStockReport(
      std::move(companyName), std::move(printer), std::move(rows), std::move(userName));
  co_return co_await std::move(built);
}

}  // namespace

ReportLowStockScreenProvider::ReportLowStockScreenProvider(Api& api, Feedback* feedback,
                                                           AuthProvider* auth,
                                                           ErrorLogger* errorLog, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      auth_(auth),
      errorLog_(errorLog),
      minStockText_(QString::number(filter_.minStock)),
      loader_(
          *this, feedback, [this](int page) { return fetchPage(page); },
          [this](QList<Product> rows, bool replace) { applyPage(std::move(rows), replace); },
          rules()) {}

PagedListRules ReportLowStockScreenProvider::rules() {
  PagedListRules rules;
  // A refused first page shows the error view only; an exception its toast.
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.firstPageHook = [this](const ApiError* failure) {
    if (failure) setHasError(true);
  };
  rules.laterPage = PagedListRules::LaterPage::Hook;
  rules.laterPageHook = [this](const ApiError* failure) {
    if (!failure || failure->handled || failure->kind == ApiErrorKind::Cancelled) return;
    Feedback* out = this->feedback();
    if (!out || isDisposed()) return;
    const bool own = failure->kind != ApiErrorKind::Refused || failure->serverMessage;
    out->toast(own ? failure->message : QStringLiteral("Falha ao carregar mais dados"),
               ToastOverlayTypeEnum::error);
  };
  rules.pagingFromFailure = true;
  rules.ended = [this] { setWasRequested(true); };
  return rules;
}

void ReportLowStockScreenProvider::setWasRequested(bool value) {
  if (wasRequested_ == value) return;
  wasRequested_ = value;
  notifyListeners();
}

std::optional<int> ReportLowStockScreenProvider::parseMinStock(const QString& text) {
  static const QRegularExpression whole(QStringLiteral("^[0-9]{1,3}$"));
  const QString trimmed = text.trimmed();
  if (!whole.match(trimmed).hasMatch()) return std::nullopt;
  return trimmed.toInt();
}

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

bool ReportLowStockScreenProvider::prepareSearch() {
  if (isDisposed()) return false;
  try {
    const std::optional<int> minimum = parseMinStock(minStockText_);
    if (!minimum) {
      minStockError_ = Translations::tr(QStringLiteral("informe_um_valor_valido"));
      notifyListeners();
      return false;
    }
    minStockError_.clear();
    filter_.minStock = *minimum;
    notifyListeners();
    JsonObject body = filter_.toMap();
    body["page"] = 1;
    body["per_page"] = kPerPage;
    body_ = std::move(body);
    return true;
  } catch (const std::exception& error) {
    if (errorLog_) {
      errorLog_->log(QString::fromUtf8(error.what()),
                     QStringLiteral("ReportLowStock.filterReport"));
    }
  }
  return false;
}

void ReportLowStockScreenProvider::filterReport() {
  if (prepareSearch()) loader_.reload();
}

QCoro::Task<bool> ReportLowStockScreenProvider::filterReportAndWait() {
  if (!prepareSearch()) co_return false;
  loader_.reset();
  QCoro::Task<bool> loaded = loader_.load();
  co_return co_await std::move(loaded);
}

void ReportLowStockScreenProvider::loadMore() {
  if (!body_.empty()) loader_.loadMore();
}

QCoro::Task<bool> ReportLowStockScreenProvider::loadMoreAndWait() {
  if (!canLoadMore()) co_return false;
  QCoro::Task<bool> loaded = loader_.load();
  co_return co_await std::move(loaded);
}

QCoro::Task<ApiReply<ApiPage<Product>>> ReportLowStockScreenProvider::fetchPage(int page) {
  JsonObject body = body_;
  body["page"] = page;
  body_ = body;
  QCoro::Task<ApiResult> sent = ReportService::lowStock(api_, Json(std::move(body)));
  const ApiResult result = co_await std::move(sent);
  const ReportReplyRead read = readReportReply(result, ReportPolicy::TotalsSource::None);
  co_return reportPageOf<Product>(result, read);
}

void ReportLowStockScreenProvider::applyPage(QList<Product> rows, bool replace) {
  if (replace) {
    ++rowsGeneration_;
    rows_ = std::move(rows);
  } else {
    rows_.append(std::move(rows));
  }
}

bool ReportLowStockScreenProvider::canAddStock() const {
  const AuthProvider* auth = auth_.data();
  if (auth == nullptr || !auth->isSignedIn()) return false;
  return auth->user().company.configuration.useStock &&
         auth->hasAdminPermission(QStringLiteral("manage_stock_movimentations"));
}

void ReportLowStockScreenProvider::applyNewStock(int index, qint64 productId, double newStock) {
  if (isDisposed()) return;
  int at = -1;
  if (index >= 0 && index < rows_.size() && rows_.at(index).id == productId) {
    at = index;
  } else {
    for (int i = 0; i < rows_.size(); ++i) {
      if (rows_.at(i).id == productId) {
        at = i;
        break;
      }
    }
  }
  if (at < 0) return;
  rows_[at].stock = newStock;
  notifyListeners();
}

ReportPrintouts::Rows ReportLowStockScreenProvider::printRows() const {
  ReportPrintouts::Rows out;
  out.reserve(rows_.size());
  for (const Product& row : rows_) {
    out.append(
        QVariantMap{{QStringLiteral("name"), row.name}, {QStringLiteral("stock"), row.stock}});
  }
  return out;
}

std::optional<PrintBuilder> ReportLowStockScreenProvider::printBuilder() {
  if (isDisposed()) return std::nullopt;
  if (rows_.isEmpty()) {
    if (Feedback* out = feedback()) {
      out->toast(Translations::tr(QStringLiteral("nenhum_produto_com_estoque_baixo")),
                 ToastOverlayTypeEnum::warn);
    }
    return std::nullopt;
  }
  AuthProvider* auth = auth_.data();
  const bool signedIn = auth != nullptr && auth->isSignedIn();
  const ReportsToPrint reports(auth, feedback());
  PrintBuilder builder = [reports, companyName = signedIn ? auth->user().company.name : QString(),
                          rows = printRows(),
                          userName = signedIn ? auth->user().name : QString()](Printer printer) {
    return buildLowStockPrintout(reports, companyName, std::move(printer), rows, userName);
  };
  return builder;
}

void ReportLowStockScreenProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

}  // namespace zunaro
