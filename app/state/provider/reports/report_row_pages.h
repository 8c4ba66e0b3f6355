#pragma once

#include <QList>

#include <QCoroTask>

#include <functional>
#include <utility>

#include "provider/notifier_default.h"
#include "provider/paged_list_loader.h"
#include "provider/reports/report_policy.h"
#include "provider/reports/report_reply_reader.h"
#include "service/api/api_reply.h"
#include "service/api/report_service.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// The rows of a paged report on the shared PagedListLoader: a search takes
// its body once (reload), every later page sends that body with only `page`
// changed; page 1 replaces the rows under a new generation, a later page
// appends. The holder that owns it keeps its flags and says how a failed
// page shows (its PagedListRules).
template <typename Row>
class ReportRowPages {
 public:
  struct Reading {
    ReportCall call{};
    // Which totals map readReportReply keeps.
    ReportPolicy::TotalsSource totals{ReportPolicy::TotalsSource::None};
    // Whether every page sends `page` (a report without paging sends the
    // body as taken).
    bool pageInBody{true};
    // Every reply as it lands; the loader applies its rows right after, and
    // only when it was not superseded.
    std::function<void(const ReportReplyRead& read)> replied{};
    // After its rows were applied; `replaced`: page 1.
    std::function<void(bool replaced)> applied{};
  };

  ReportRowPages(NotifierDefault& holder, Api& api, Feedback* feedback, Reading reading,
                 PagedListRules rules)
      : api_(api),
        reading_(std::move(reading)),
        loader_(
            holder, feedback, [this](int page) { return fetchPage(page); },
            [this](QList<Row> rows, bool replace) { applyPage(std::move(rows), replace); },
            std::move(rules)) {}

  ReportRowPages(const ReportRowPages&) = delete;
  ReportRowPages& operator=(const ReportRowPages&) = delete;

  const QList<Row>& rows() const { return rows_; }
  QList<Row>& rows() { return rows_; }
  // Changes whenever page 1 replaces the rows.
  quint64 generation() const { return generation_; }
  // The body of the search in force (`page` as sent last); empty before one.
  const JsonObject& body() const { return body_; }

  // A new search from page 1 with `body`.
  void reload(JsonObject body) {
    body_ = std::move(body);
    loader_.reload();
  }
  [[nodiscard]] QCoro::Task<bool> reloadAndWait(JsonObject body) {
    body_ = std::move(body);
    loader_.reset();
    QCoro::Task<bool> loaded = loader_.load();
    co_return co_await std::move(loaded);
  }
  // The next page of the search in force; nothing before one.
  void loadMore() {
    if (!body_.empty()) loader_.loadMore();
  }
  [[nodiscard]] QCoro::Task<bool> loadMoreAndWait() {
    if (!canLoadMore()) co_return false;
    QCoro::Task<bool> loaded = loader_.load();
    co_return co_await std::move(loaded);
  }
  bool canLoadMore() const { return !body_.empty() && loader_.canLoadMore(); }
  // No search in force: the rows go, a page still on its way is dropped.
  void clear() {
    loader_.reset();
    body_ = {};
    rows_.clear();
    ++generation_;
  }
  void dispose() { loader_.dispose(); }

 private:
  QCoro::Task<ApiReply<ApiPage<Row>>> fetchPage(int page) {
    JsonObject body = body_;
    if (reading_.pageInBody) body["page"] = page;
    body_ = body;
    QCoro::Task<ApiResult> sent = reading_.call(api_, Json(std::move(body)));
    const ApiResult result = co_await std::move(sent);
    const ReportReplyRead read = readReportReply(result, reading_.totals);
    if (reading_.replied) reading_.replied(read);
    co_return reportPageOf<Row>(result, read);
  }

  void applyPage(QList<Row> rows, bool replace) {
    if (replace) {
      ++generation_;
      rows_ = std::move(rows);
    } else {
      rows_.append(std::move(rows));
    }
    if (reading_.applied) reading_.applied(replace);
  }

  Api& api_;
  Reading reading_;
  JsonObject body_;
  QList<Row> rows_;
  quint64 generation_{0};
  PagedListLoader<Row> loader_;
};

// A holder (a NotifierDefault, or another `Base` of one) whose rows page
// through ReportRowPages: the paging the screens and tests call. The
// report starts a search with pages().reload(body).
template <typename Row, class Base = NotifierDefault>
class ReportRowsHolder : public Base {
 public:
  const QList<Row>& rows() const { return pages_.rows(); }
  // Changes whenever page 1 replaces the rows (a view rebuilds then, and
  // only appends for a later page).
  quint64 rowsGeneration() const { return pages_.generation(); }
  // The body of the search in force (`page` as sent last).
  const JsonObject& searchedBody() const { return pages_.body(); }
  // The next page (the scroll trigger).
  void loadMore() { pages_.loadMore(); }
  [[nodiscard]] QCoro::Task<bool> loadMoreAndWait() { return pages_.loadMoreAndWait(); }
  bool canLoadMore() const { return pages_.canLoadMore(); }

  void dispose() override {
    pages_.dispose();
    Base::dispose();
  }

 protected:
  // `rules` and the hooks of `reading` run only once a reply lands, when
  // the holder is whole. `baseArgs` make the Base.
  template <class... BaseArgs>
  ReportRowsHolder(Api& api, Feedback* feedback, typename ReportRowPages<Row>::Reading reading,
                   PagedListRules rules, BaseArgs&&... baseArgs)
      : Base(std::forward<BaseArgs>(baseArgs)...),
        pages_(*this, api, feedback, std::move(reading), std::move(rules)) {}

  ReportRowPages<Row>& pages() { return pages_; }

 private:
  ReportRowPages<Row> pages_;
};

}  // namespace zunaro
