#include "provider/notifier_default.h"

#include <QApplication>
#include <QDebug>
#include <QScrollBar>
#include <QWidget>

#include <exception>

#include "service/api/api.h"
#include "service/api/api_envelope.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {
namespace {

constexpr int kLoadMoreDistance = 100;

void errorToast(const QString& text) {
  ToastOverlay::showMessage(text, ToastOverlayTypeEnum::error);
}

bool isInside(const QWidget* widget, const QWidget* scope) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w == scope) return true;
  }
  return false;
}

}  // namespace

NotifierDefault::NotifierDefault(QObject* parent) : QObject(parent) {}

NotifierDefault::~NotifierDefault() {
  disposed_ = true;
}

void NotifierDefault::setIsLoading(bool value) {
  isLoading_ = value;
  notifyListeners();
}

void NotifierDefault::setHasError(bool value) {
  hasError_ = value;
  notifyListeners();
}

void NotifierDefault::setIsLoadingMore(bool value) {
  isLoadingMore_ = value;
  notifyListeners();
}

void NotifierDefault::notifyListeners() {
  if (disposed_) return;
  Q_EMIT changed();
}

void NotifierDefault::dispose() {
  disposed_ = true;
  loadMore_ = nullptr;
  QObject::disconnect(scrollConnection_);
  disconnect(this, &NotifierDefault::changed, nullptr, nullptr);
}

bool NotifierDefault::isSuccess(const std::optional<Json>& reply, std::optional<qint64> code) {
  try {
    if (!reply) {
      // A service called before the REST client exists.
      fireAndForget(Alerts::showAlert(Convert::textForm(
          Convert::valueAt(Api::handleOtherError(false, std::nullopt), "message"))));
      return false;
    }
    if (!reply->is_object()) {
      fireAndForget(Alerts::showAlert(Convert::textForm(*reply)));
      return false;
    }
    return isSuccessEnvelope(*reply, code);
  } catch (const std::exception&) {
    errorToast(Translations::tr(QStringLiteral("falha_ao_decodificar_resposta_api")));
    return false;
  }
}

bool NotifierDefault::isSuccess(const ApiResult& reply, std::optional<qint64> code) {
  return isSuccess(reply.body, code);
}

void NotifierDefault::updatePagination(const Json& reply) {
  try {
    const Json& data = Convert::valueAt(reply, "data");
    const Json& pagination = Convert::valueAt(data, "pagination");
    if (data.is_object() && pagination.is_object()) pagination_ = Pagination::fromMap(pagination);
  } catch (const std::exception& error) {
    errorToast(QString::fromUtf8(error.what()));
  }
}

bool NotifierDefault::shouldLoadMore(int offset, int maximum, bool isLoadingMore,
                                     const Pagination& pagination) {
  return offset >= maximum - kLoadMoreDistance && !isLoadingMore &&
         pagination.currentPage < pagination.lastPage;
}

void NotifierDefault::listenerScroll(std::function<void()> loadMore) {
  loadMore_ = std::move(loadMore);
  setScrollBar(scrollBar_);
}

void NotifierDefault::setScrollBar(QScrollBar* scrollBar) {
  QObject::disconnect(scrollConnection_);
  scrollBar_ = scrollBar;
  if (scrollBar_ && !disposed_) {
    scrollConnection_ =
        connect(scrollBar_, &QScrollBar::valueChanged, this, &NotifierDefault::onScrolled);
  }
}

void NotifierDefault::onScrolled() {
  if (!scrollBar_ || !loadMore_ || disposed_) return;
  if (shouldLoadMore(scrollBar_->value(), scrollBar_->maximum(), isLoadingMore(), pagination_)) {
    loadMore_();
  }
}

void NotifierDefault::nextFocus() {
  try {
    QWidget* scope = focusScopeNode_;
    if (!scope) return;
    if (!scope->isEnabled() || !scope->isVisible()) {
      if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
      return;
    }
    QWidget* start = QApplication::focusWidget();
    if (!start || !isInside(start, scope)) start = scope;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
      if (isInside(w, scope) && w != scope && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
          w->isVisible()) {
        w->setFocus(Qt::TabFocusReason);
        return;
      }
    }
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  } catch (...) {
    // Focus moves are a convenience; nothing to report.
  }
}

QCoro::Task<bool> NotifierDefault::loadList(PageFetch fetch, RowsApply apply) {
  const quint64 generation = ++loadGeneration_;
  const int page = pagination_.page;
  QPointer<NotifierDefault> self(this);
  if (page == 1) {
    setIsLoading(true);
  } else {
    setIsLoadingMore(true);
  }
  bool applied = false;
  try {
    QCoro::Task<ApiResult> fetched = fetch(page);
    const ApiResult reply = co_await std::move(fetched);
    if (!self || generation != loadGeneration_) co_return false;
    if (isSuccess(reply)) {
      hasError_ = false;
      const Json& rows = Convert::valueAt(Convert::valueAt(*reply.body, "data"), "data");
      apply(rows.is_array() ? rows.as_array() : JsonArray{}, page == 1);
      applied = true;
    } else {
      hasError_ = true;
    }
    if (reply.body) updatePagination(*reply.body);
  } catch (const std::exception& error) {
    if (!self || generation != loadGeneration_) co_return false;
    errorToast(QString::fromUtf8(error.what()));
    hasError_ = true;
  }
  isLoading_ = false;
  isLoadingMore_ = false;
  notifyListeners();
  co_return applied;
}

}  // namespace zunaro
