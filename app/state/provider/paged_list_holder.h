#pragma once

#include <QObject>

#include <QCoroTask>

#include <utility>

#include "provider/notifier_default.h"
#include "provider/paged_list_loader.h"

namespace zunaro {

class Feedback;

// A holder whose list loads page by page through one PagedListLoader: the
// page the paging names, the next one when the list nears its end, page 1
// again, and the loader stopped when the holder is disposed. The holder
// keeps its own rows (the loader's `apply`).
template <typename T>
class PagedListHolder : public NotifierDefault {
 public:
  // The rows a page asks for.
  static constexpr int kPageSize = 45;

  // The page the paging names; true when its rows were applied.
  [[nodiscard]] QCoro::Task<bool> loadPage() { return loader_.load(); }
  // The list scrolled near its end.
  void loadMore() { loader_.loadMore(); }
  // Page 1 again: the error page's retry, the refresh gesture, a new search.
  void reload() { loader_.reload(); }

  void dispose() override {
    loader_.dispose();
    NotifierDefault::dispose();
  }

 protected:
  PagedListHolder(Feedback* feedback, QObject* parent, typename PagedListLoader<T>::Fetch fetch,
                  typename PagedListLoader<T>::Apply apply, PagedListRules rules = {})
      : NotifierDefault(feedback, parent),
        loader_(*this, feedback, std::move(fetch), std::move(apply), std::move(rules)) {}

  PagedListLoader<T> loader_;
};

}  // namespace zunaro
