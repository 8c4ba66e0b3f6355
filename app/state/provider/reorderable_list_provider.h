#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "feedback/feedback.h"
#include "provider/list_edit.h"
#include "provider/notifier_default.h"
#include "provider/optimistic_removal.h"
#include "provider/paged_list_loader.h"
#include "provider/record_list_provider.h"
#include "service/api/api_reply.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// A catalogue list (records with an `id`) kept in the server's order: page 1
// replaces the rows and later pages append them; for a user who may reorder
// the pages after page 1 follow one by one, since a reorder sends every row;
// a row dragged moves at once and the whole order is sent; a delete takes
// the row off at once and puts it back when the server refuses or the call
// throws; a saved record replaces its row, or comes in as a new one. Every
// change is told to the view as a ListEdit.
template <typename T>
class ReorderableListProvider : public NotifierDefault, public RecordListSource {
 public:
  using Fetch = std::function<QCoro::Task<ApiReply<ApiPage<T>>>(int page)>;
  using Send = std::function<QCoro::Task<ApiReply<Json>>()>;

  ReorderableListProvider(Feedback* feedback, Fetch fetch, PagedListRules rules,
                          QObject* parent = nullptr)
      : NotifierDefault(feedback, parent),
        loader_(
            *this, feedback, std::move(fetch),
            [this](QList<T> rows, bool replace) { apply(std::move(rows), replace); },
            std::move(rules)),
        removal_(items_, [](const T& record) { return record.id; }) {}

  const QList<T>& items() const { return items_; }

  NotifierDefault& holder() override { return *this; }
  int count() const override { return int(items_.size()); }
  QList<ListEdit> takeEdits() override { return std::exchange(edits_, {}); }
  // The list scrolled near its end.
  void loadMore() override {
    if (loader_.canLoadMore()) fireAndForget(loadPages());
  }
  // Pull to refresh, a filter changed: page 1 again.
  void reload() override {
    loader_.reset();
    fireAndForget(loadPages());
  }

  // Every page is loaded and none is on its way.
  bool allPagesLoaded() const {
    return loader_.loadingPage() == 0 && !isLoading() &&
           pagination().currentPage >= pagination().lastPage;
  }

  void dispose() override {
    loader_.dispose();
    NotifierDefault::dispose();
  }

 protected:
  // Whether the pages after the one loaded follow at once.
  virtual bool followsEveryPage() const = 0;
  // Page 1 replaced the rows.
  virtual void replaced() {}

  PagedListLoader<T>& loader() { return loader_; }

  // The page the paging names, and the ones after it while
  // followsEveryPage(); a page that failed stops the chain (its warning is
  // shown).
  [[nodiscard]] QCoro::Task<bool> loadPages() {
    QPointer<NotifierDefault> self(this);
    QCoro::Task<bool> loading = loader_.load();
    const bool applied = co_await std::move(loading);
    if (applied && self && !isDisposed() && followsEveryPage() && loader_.canLoadMore()) {
      fireAndForget(loadPages());
    }
    co_return applied;
  }

  // A row dragged from `from` and dropped at `to` (counted before the row
  // leaves): moved at once, then `send` sends the new order. No edit is
  // told: the view moved its row itself.
  bool moveItem(int from, int to, Send send) {
    if (from < 0 || from >= items_.size()) return false;
    if (from < to) --to;
    to = std::clamp(to, 0, int(items_.size()) - 1);
    if (from == to) return false;
    items_.move(from, to);
    notifyListeners();
    fireAndForget(sendOrder(std::move(send)));
    return true;
  }

  // "atualizando_ordem", then the order sent; the rows stay as dropped when
  // it fails (the next load shows the server's order).
  [[nodiscard]] QCoro::Task<void> sendOrder(Send send) {
    QPointer<NotifierDefault> self(this);
    try {
      if (Feedback* out = feedback(); out != nullptr && !isDisposed()) {
        ToastOptions options;
        options.type = ToastOverlayTypeEnum::ok;
        options.duration = std::chrono::seconds(2);
        out->toast(listText("atualizando_ordem"), std::move(options));
      }
      QCoro::Task<ApiReply<Json>> sent = send();
      const ApiReply<Json> reply = co_await std::move(sent);
      if (!self || reply.ok()) co_return;
      const ApiError& error = reply.error();
      if (error.handled || error.kind == ApiErrorKind::Cancelled) co_return;
      const bool own = error.kind != ApiErrorKind::Refused || error.serverMessage;
      toast(own ? error.message : listText("erro_atualizar_ordem_tente_mais_tarde"),
            ToastOverlayTypeEnum::error);
    } catch (const std::exception& error) {
      if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
    }
  }

  // Takes the row with this id off at once and sends `remove`; a refusal
  // without a message of its own warns with `refusedText`; a delete the
  // server took toasts `removedText` when there is one.
  [[nodiscard]] QCoro::Task<void> removeItem(qint64 id, Send remove, QString refusedText,
                                             QString removedText = {}) {
    // Found by id: the list may have changed since the question.
    auto taken = removal_.take(id);
    if (!taken) co_return;
    QPointer<NotifierDefault> self(this);
    edits_.append(ListEdit::removed(taken->index, 1));
    notifyListeners();
    std::optional<ToastOverlayTypeEnum> type;
    QString message;
    try {
      QCoro::Task<ApiReply<Json>> sent = remove();
      const ApiReply<Json> reply = co_await std::move(sent);
      if (!self) co_return;
      if (reply.ok()) {
        if (!removedText.isEmpty()) toast(removedText, ToastOverlayTypeEnum::ok);
        co_return;
      }
      const ApiError& error = reply.error();
      if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
        type = ToastOverlayTypeEnum::warn;
        message = error.serverMessage || error.kind != ApiErrorKind::Refused ? error.message
                                                                             : refusedText;
      }
    } catch (const std::exception& error) {
      type = ToastOverlayTypeEnum::error;
      message = QString::fromUtf8(error.what());
    }
    if (!self || isDisposed()) co_return;
    // Back on a refusal and on an exception alike: the server may still
    // hold it.
    if (removal_.putBack(std::move(*taken))) {
      edits_.append(ListEdit::inserted(removal_.indexOf(id), 1));
      notifyListeners();
    }
    if (!message.isEmpty()) toast(message, type);
  }

  // What a form saved: the edited row (found by `editedId`) in place, a new
  // one first (`onTop`) or last; none: page 1 again, rather than a blank
  // row. Answers whether a new row came in.
  bool putSaved(const std::optional<T>& saved, std::optional<qint64> editedId, bool onTop) {
    if (isDisposed()) return false;
    if (!saved) {
      reload();
      return false;
    }
    bool added = false;
    const int at = editedId ? removal_.indexOf(*editedId) : -1;
    if (at >= 0) {
      items_[at] = *saved;
      edits_.append(ListEdit::changed(at, 1));
    } else if (removal_.indexOf(saved->id) < 0) {
      const int place = onTop ? 0 : int(items_.size());
      items_.insert(place, *saved);
      edits_.append(ListEdit::inserted(place, 1));
      added = true;
    }
    notifyListeners();
    return added;
  }

  // The row at `index` looks different (the view builds it again).
  void tellChanged(int index) {
    if (index < 0 || index >= items_.size()) return;
    edits_.append(ListEdit::changed(index, 1));
    notifyListeners();
  }

  // Where the row with this id is; -1 when it is not in the list.
  int indexOfId(qint64 id) const { return removal_.indexOf(id); }

  void toast(const QString& text, std::optional<ToastOverlayTypeEnum> type) {
    Feedback* out = feedback();
    if (out == nullptr || isDisposed()) return;
    ToastOptions options;
    options.type = type;
    out->toast(text, std::move(options));
  }

 private:
  static QString listText(const char* key) { return Translations::tr(QString::fromLatin1(key)); }

  void apply(QList<T> rows, bool replace) {
    const int before = int(items_.size());
    if (replace) {
      items_.clear();
      replaced();
      edits_.append(ListEdit::reset());
    }
    items_.append(std::move(rows));
    if (!replace && items_.size() > before)
      edits_.append(ListEdit::inserted(before, int(items_.size()) - before));
  }

  QList<T> items_;
  QList<ListEdit> edits_;
  PagedListLoader<T> loader_;
  OptimisticRemoval<T, qint64> removal_;
};

}  // namespace zunaro
