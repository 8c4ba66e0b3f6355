#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

#include "provider/pagination.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

enum class ToastOverlayTypeEnum;

class Feedback;

// The base of every state holder: the loading and error flags, a guard that
// keeps a disposed holder silent, the test of a server reply, and the paging
// of a long list. Views connect changed() to their refresh(); a list view
// watches its own scroll bar (ScrollLoadMore) and asks for the next page when
// shouldLoadMore says so. Alerts and toasts go through the feedback the
// holder was given (none: they are dropped).
//
// A paged list owns a PagedListLoader (provider/paged_list_loader.h), which
// sets and clears the flags, keeps the paging and drops stale replies:
//
//   ProductsProvider::ProductsProvider(Api& api, Feedback& feedback)
//       : NotifierDefault(&feedback),
//         api_(api),
//         loader_(*this, &feedback,
//                 [this](int page) { return ProductService::list(api_, body(page)); },
//                 [this](QList<Product> rows, bool replace) {
//                   if (replace) products_.clear();
//                   products_.append(std::move(rows));
//                 }) {
//     loader_.reload();
//   }
//   void ProductsProvider::search(QString text) {
//     filter_.search = text;
//     loader_.reload();
//   }
class NotifierDefault : public QObject {
  Q_OBJECT

 public:
  explicit NotifierDefault(Feedback* feedback = nullptr, QObject* parent = nullptr);
  ~NotifierDefault() override;

  bool isLoading() const { return isLoading_; }
  bool hasError() const { return hasError_; }
  // Virtual so that a holder with its own "loading more" state is the one
  // the list's scroll trigger reads.
  virtual bool isLoadingMore() const { return isLoadingMore_; }
  bool isDisposed() const { return disposed_; }

  void setIsLoading(bool value) { setAndNotify(isLoading_, value); }
  void setHasError(bool value) { setAndNotify(hasError_, value); }
  void setIsLoadingMore(bool value) { setAndNotify(isLoadingMore_, value); }

  // Emits changed() unless the holder is disposed.
  void notifyListeners();
  // Marks the holder disposed and lets its listeners go.
  virtual void dispose();

  // Whether a service reply is a success: its `code` (a whole number; a code
  // sent as text fails) is 200, 201 or `code`. A reply that is not a map
  // shows an alert with its text form and fails.
  bool isSuccess(const std::optional<Json>& reply, std::optional<qint64> code = std::nullopt);
  bool isSuccess(const ApiResult& reply, std::optional<qint64> code = std::nullopt);

  const Pagination& pagination() const { return pagination_; }
  // Takes the paging of a paged reply (`data`.`pagination`); otherwise
  // leaves it unchanged.
  void updatePagination(const Json& reply);
  // The same from the paging map itself (a decoded page's `pagination`);
  // null or no map leaves it unchanged.
  void updatePaginationFrom(const Json& pagination);
  // Back to the first page; no notification.
  void resetPagination() { pagination_ = Pagination{}; }

  // Whether a list scrolled to `offset` of `maximum` should load its next
  // page: within 100 pixels of the end, no further page loading, one left.
  static bool shouldLoadMore(int offset, int maximum, bool isLoadingMore,
                             const Pagination& pagination);

 Q_SIGNALS:
  void changed();

 protected:
  // Null for a holder built without one.
  Feedback* feedback() const { return holderFeedback_; }
  // A setter's whole work: `field` takes `value`, then the listeners hear.
  template <typename Field, typename Value>
  void setAndNotify(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    notifyListeners();
  }
  // A toast through the holder's feedback; none without one or once the
  // holder is disposed.
  void toast(const QString& text, std::optional<ToastOverlayTypeEnum> type = std::nullopt);

 private:
  void alert(const QString& message);
  void errorToast(const QString& text);

  Feedback* holderFeedback_{};
  bool isLoading_{false};
  bool hasError_{false};
  bool isLoadingMore_{false};
  bool disposed_{false};
  Pagination pagination_;
};

}  // namespace zunaro
