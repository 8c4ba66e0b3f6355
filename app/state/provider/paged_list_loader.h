#pragma once

#include <QList>
#include <QPointer>
#include <QSignalBlocker>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"
#include "service/api/api_envelope.h"
#include "service/api/api_reply.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// How a holder's list answers a page that did not load. Cancels and
// failures already shown (session, maintenance, till) never add a toast or
// an alert of their own.
struct PagedListRules {
  enum class FirstPage {
    ErrorPage,     // the error view with its retry button
    KeepRowsWarn,  // the rows stay; a warning toast with the reply's message
    Hook,          // the holder decides (firstPageHook)
  };
  enum class LaterPage {
    WarnToast,  // the reply's message, or laterPageText when it has none
    AlertList,  // the error-list alert of the reply (showErrorList)
    ErrorPage,
    Nothing,
    Hook,  // the holder decides (laterPageHook)
  };
  enum class ExceptionPage { FirstOnly, Any };

  FirstPage firstPage{FirstPage::ErrorPage};
  LaterPage laterPage{LaterPage::WarnToast};
  // The list's own text for a warning whose reply has no message of its
  // own (a later page's warning, or an error view that warns).
  QString laterPageText;
  // Whether a page shown as the error view also warns as WarnToast does (a
  // list that keeps its rows or shows no error view of its own).
  bool errorPageWarns{false};
  // Whether a failure's body updates the paging as a success's does.
  bool pagingFromFailure{false};
  // An exception shows its text as an error toast (exceptionToast); this
  // says on which pages it also shows the error view.
  ExceptionPage exceptionErrorPage{ExceptionPage::FirstOnly};
  // Whether an exception shows its text as an error toast (a list whose
  // screen says an exception only shows the error view: false).
  bool exceptionToast{true};
  // A success whose `data` holds no row list keeps the rows and still reads
  // the paging (the paged envelope); false: it fails by the page's rule (a
  // plain list, whose `data` must be the list itself).
  bool keepRowsWithoutList{true};
  // FirstPage::Hook: a failed page 1, or nullptr for an exception on page 1
  // (its toast already shown).
  std::function<void(const ApiError* failure)> firstPageHook;
  // LaterPage::Hook: a failed later page, or nullptr for an exception on a
  // later page (its toast shown when exceptionToast).
  std::function<void(const ApiError* failure)> laterPageHook;
  // LaterPage::AlertList: shows the reply's error list; unset or no map: a
  // plain alert with the message.
  std::function<void(const Json& body)> showErrorList;
  // Checked once the flags are set; false ends the load there (a filter
  // that may not be sent says why itself).
  std::function<bool()> mayLoad;
  // Page 1's flag when the holder names its own (a history's
  // isLoadingHistory); it must not notify, the loader does. Unset: isLoading.
  std::function<void(bool)> firstPageFlag;
  // After every load that was not superseded, once its flags are cleared.
  std::function<void()> ended;

  // A failed page 1 shows the error view; a failed later page keeps the
  // rows with a warning (the reply's message, else `text`); the paging is
  // read from a failure too.
  static PagedListRules warnOnLaterPage(QString text) {
    PagedListRules rules;
    rules.laterPageText = std::move(text);
    rules.pagingFromFailure = true;
    return rules;
  }
  // A failed page 1 shows the error view; a failed later page keeps the
  // rows and shows the reply's error list through `feedback`. `everyReply`:
  // the paging follows failures too and an exception on any page shows the
  // error view.
  static PagedListRules alertListOnLaterPage(Feedback* feedback, bool everyReply = false) {
    PagedListRules rules;
    rules.laterPage = LaterPage::AlertList;
    rules.showErrorList = [feedback](const Json& body) {
      if (feedback != nullptr) fireAndForget(feedback->alertErrors(body));
    };
    if (everyReply) {
      rules.pagingFromFailure = true;
      rules.exceptionErrorPage = ExceptionPage::Any;
    }
    return rules;
  }
  // Every failed page, and every exception, shows the error view.
  static PagedListRules errorPageOnAnyPage(std::function<void()> ended = {}) {
    PagedListRules rules;
    rules.laterPage = LaterPage::ErrorPage;
    rules.exceptionErrorPage = ExceptionPage::Any;
    rules.ended = std::move(ended);
    return rules;
  }
};

// The page-by-page load of a holder's list: page 1 replaces the rows, a
// later page appends them; a load superseded by another load, a reset() or
// dispose() changes nothing when its reply lands, flags included. The holder
// owns it and keeps its own rows (apply). `fetch` answers the service's page
// (decodePage, or the list's own reader where rows or paging sit
// elsewhere). A success without a row list (`data`.`data` missing or no
// list) keeps the rows on screen and still reads the paging.
//
//   loader_(*this, feedback(), [this](int page) { return OrderService::list(api_, body(page)); },
//           [this](QList<Order> rows, bool replace) { ... }, rules)
template <typename T>
class PagedListLoader {
 public:
  using Fetch = std::function<QCoro::Task<ApiReply<ApiPage<T>>>(int page)>;
  using Apply = std::function<void(QList<T> rows, bool replace)>;

  // `feedback` shows the toasts and alerts (none: they are dropped).
  PagedListLoader(NotifierDefault& holder, Feedback* feedback, Fetch fetch, Apply apply,
                  PagedListRules rules = {})
      : holder_(holder),
        feedback_(feedback),
        fetch_(std::move(fetch)),
        apply_(std::move(apply)),
        rules_(std::move(rules)) {}
  PagedListLoader(const PagedListLoader&) = delete;
  PagedListLoader& operator=(const PagedListLoader&) = delete;

  // Loads the page the paging names. Answers whether a success was applied.
  [[nodiscard]] QCoro::Task<bool> load() { return loadPage(holder_.pagination().page); }

  // Page 1 again, the paging and the rows kept until its reply lands;
  // nothing while a page is loading (a list read again on every visit,
  // whose failed refresh changes nothing on screen).
  [[nodiscard]] QCoro::Task<bool> refresh() {
    if (disposed_ || loadingPage_ != 0) return nothingLoaded();
    return loadPage(1);
  }

  // Whether loadMore() would ask for a page: none is loading and the last
  // is not loaded yet.
  bool canLoadMore() const {
    if (disposed_ || loadingPage_ != 0) return false;
    const Pagination& paging = holder_.pagination();
    return paging.currentPage < paging.lastPage;
  }

  // The next page, unless one is loading or the last one is loaded.
  void loadMore() {
    if (canLoadMore()) fireAndForget(load());
  }

  // Back to page 1; a reply still on its way is dropped and its flags go.
  void reset() {
    ++generation_;
    holder_.resetPagination();
    if (loadingPage_ == 0) return;
    {
      const QSignalBlocker quiet(&holder_);
      setFlags(loadingPage_, false);
    }
    loadingPage_ = 0;
    holder_.notifyListeners();
  }
  // reset() and load page 1.
  void reload() {
    reset();
    fireAndForget(load());
  }
  // Nothing loads or lands any more.
  void dispose() {
    ++generation_;
    disposed_ = true;
    loadingPage_ = 0;
  }

  // The page being asked for; 0 when none.
  int loadingPage() const { return loadingPage_; }

 private:
  static QCoro::Task<bool> nothingLoaded() { co_return false; }

  QCoro::Task<bool> loadPage(int page) {
    const quint64 generation = ++generation_;
    QPointer<NotifierDefault> holder(&holder_);
    if (disposed_) co_return false;
    loadingPage_ = page;
    {
      const QSignalBlocker quiet(&holder_);
      setFlags(page, true);
    }
    holder_.notifyListeners();
    bool applied = false;
    std::optional<QString> thrown;
    try {
      if (rules_.mayLoad && !rules_.mayLoad()) {
        finish();
        co_return false;
      }
      QCoro::Task<ApiReply<ApiPage<T>>> sent = fetch_(page);
      ApiReply<ApiPage<T>> reply = co_await std::move(sent);
      if (!holder || generation != generation_) co_return false;
      // The holder's own steps change what they like; it hears one
      // notification at the end.
      const QSignalBlocker quiet(&holder_);
      if (reply.ok()) {
        holder_.setHasError(false);
        apply_(std::move(reply.value().rows), page == 1);
        holder_.updatePaginationFrom(reply->pagination);
        applied = true;
      } else if (rules_.keepRowsWithoutList && rowsMissing(reply.error())) {
        holder_.setHasError(false);
        holder_.updatePagination(reply.error().body);
      } else {
        fail(page, reply.error());
        if (rules_.pagingFromFailure) holder_.updatePagination(reply.error().body);
      }
    } catch (const std::exception& error) {
      thrown = QString::fromUtf8(error.what());
    }
    if (!holder || generation != generation_) co_return false;
    if (thrown) {
      const QSignalBlocker quiet(&holder_);
      failByException(page, *thrown);
    }
    finish();
    co_return applied;
  }

  // Called with the holder's signals blocked.
  void setFlags(int page, bool on) {
    if (page == 1 && rules_.firstPageFlag) {
      rules_.firstPageFlag(on);
    } else if (page == 1) {
      holder_.setIsLoading(on);
    } else {
      holder_.setIsLoadingMore(on);
    }
  }

  void finish() {
    {
      const QSignalBlocker quiet(&holder_);
      if (rules_.firstPageFlag) rules_.firstPageFlag(false);
      holder_.setIsLoading(false);
      holder_.setIsLoadingMore(false);
    }
    loadingPage_ = 0;
    holder_.notifyListeners();
    if (rules_.ended) rules_.ended();
  }

  // A success whose `data` holds no row list: decodePage calls it
  // unreadable, but the server did answer with its paging.
  static bool rowsMissing(const ApiError& error) {
    if (error.kind != ApiErrorKind::Malformed || !error.body.is_object()) return false;
    if (!isSuccessEnvelope(error.body)) return false;
    const Json* data = error.body.as_object().if_contains("data");
    if (!data || !data->is_object()) return true;
    const Json* rows = data->as_object().if_contains("data");
    return !rows || !rows->is_array();
  }

  static bool silent(const ApiError& error) {
    return error.handled || error.kind == ApiErrorKind::Cancelled;
  }

  void toast(const QString& text, ToastOverlayTypeEnum type) {
    if (feedback_ && !holder_.isDisposed()) feedback_->toast(text, type);
  }

  // The reply's message; a refusal without one of its own gets the list's
  // text.
  void warn(const ApiError& error) {
    if (silent(error)) return;
    const bool own = error.kind != ApiErrorKind::Refused || error.serverMessage;
    toast(own || rules_.laterPageText.isEmpty() ? error.message : rules_.laterPageText,
          ToastOverlayTypeEnum::warn);
  }

  void fail(int page, const ApiError& error) {
    if (page == 1) {
      switch (rules_.firstPage) {
        case PagedListRules::FirstPage::ErrorPage:
          holder_.setHasError(true);
          if (rules_.errorPageWarns) warn(error);
          return;
        case PagedListRules::FirstPage::KeepRowsWarn:
          if (!silent(error)) toast(error.message, ToastOverlayTypeEnum::warn);
          return;
        case PagedListRules::FirstPage::Hook:
          if (rules_.firstPageHook) rules_.firstPageHook(&error);
          return;
      }
      return;
    }
    switch (rules_.laterPage) {
      case PagedListRules::LaterPage::ErrorPage:
        holder_.setHasError(true);
        if (rules_.errorPageWarns) warn(error);
        return;
      case PagedListRules::LaterPage::Nothing:
        return;
      case PagedListRules::LaterPage::Hook:
        if (rules_.laterPageHook) rules_.laterPageHook(&error);
        return;
      case PagedListRules::LaterPage::WarnToast:
        warn(error);
        return;
      case PagedListRules::LaterPage::AlertList:
        if (silent(error)) return;
        if (rules_.showErrorList && error.body.is_object()) {
          rules_.showErrorList(error.body);
        } else if (feedback_ && !holder_.isDisposed()) {
          fireAndForget(feedback_->alert(error.message));
        }
        return;
    }
  }

  void failByException(int page, const QString& text) {
    if (rules_.exceptionToast) toast(text, ToastOverlayTypeEnum::error);
    if (page == 1 && rules_.firstPage == PagedListRules::FirstPage::Hook) {
      if (rules_.firstPageHook) rules_.firstPageHook(nullptr);
      return;
    }
    if (page > 1 && rules_.laterPage == PagedListRules::LaterPage::Hook) {
      if (rules_.laterPageHook) rules_.laterPageHook(nullptr);
      return;
    }
    if (page == 1 || rules_.exceptionErrorPage == PagedListRules::ExceptionPage::Any) {
      holder_.setHasError(true);
    }
  }

  NotifierDefault& holder_;
  Feedback* feedback_;
  Fetch fetch_;
  Apply apply_;
  PagedListRules rules_;
  quint64 generation_{0};
  int loadingPage_{0};
  bool disposed_{false};
};

}  // namespace zunaro
