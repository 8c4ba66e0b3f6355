#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "feedback/feedback.h"
#include "provider/ask_confirmation.h"
#include "provider/list_edit.h"
#include "provider/notifier_default.h"
#include "provider/optimistic_removal.h"
#include "provider/paged_list_loader.h"
#include "service/api/api_reply.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// What a record list's view reads of its holder, whatever the record type:
// the row count, the changes made since it last looked, and the actions of
// its retry, empty-page and add buttons.
class RecordListSource {
 public:
  virtual ~RecordListSource() = default;
  virtual NotifierDefault& holder() = 0;
  virtual int count() const = 0;
  // The changes since the last call, oldest first (a view that finds more
  // than one, or a reset, rebuilds every row).
  virtual QList<ListEdit> takeEdits() = 0;
  virtual void loadMore() = 0;
  // Page 1 again (the error page's retry, the refresh gesture).
  virtual void reload() = 0;
  // The rows show drag handles.
  virtual bool canReorder() const { return false; }
  // The handles may be dragged (shown greyed otherwise), e.g. once every
  // page is loaded.
  virtual bool reorderEnabled() const { return canReorder(); }
  // A row dragged from `from` and dropped at `to` (0 … count, counting the
  // dragged row still in place). The view moves its row widget itself, so
  // the holder tells no edit for it; false: the move was refused.
  virtual bool moveRow(int from, int to) {
    (void)from;
    (void)to;
    return false;
  }
};

// A paged list of records kept by a form dialog and deleted from the list:
// page 1 replaces the rows and later pages append them (PagedListLoader:
// stale replies dropped); a saved record replaces its row or is appended; a
// save the server answered without its record reloads page 1; a delete takes
// the row off at once and puts it back at its place when the server refuses
// or the call throws.
//
// Rows carry a key of the list's own, so two rows the server sent without
// an identity (a null uuid) are still told apart.
template <typename T>
class RecordListProvider : public NotifierDefault, public RecordListSource {
 public:
  using Fetch = std::function<QCoro::Task<ApiReply<ApiPage<T>>>(int page)>;
  using Remove = std::function<QCoro::Task<ApiReply<Json>>(T record)>;
  // Called by the form with what the server saved; none: it saved without
  // answering the record.
  using OnSaved = std::function<void(std::optional<T> saved)>;

  RecordListProvider(Feedback* feedback, Fetch fetch, Remove remove, PagedListRules rules,
                     QObject* parent = nullptr)
      : NotifierDefault(feedback, parent),
        remove_(std::move(remove)),
        loader_(
            *this, feedback, std::move(fetch),
            [this](QList<T> records, bool replace) { apply(std::move(records), replace); },
            std::move(rules)),
        removal_(rows_, [](const Row& row) { return row.key; }) {}

  NotifierDefault& holder() override { return *this; }
  int count() const override { return int(rows_.size()); }
  const T& at(int index) const { return rows_.at(index).record; }
  QList<T> rows() const {
    QList<T> records;
    records.reserve(rows_.size());
    for (const Row& row : rows_) records.append(row.record);
    return records;
  }
  QList<ListEdit> takeEdits() override { return std::exchange(edits_, {}); }

  // The page the paging names.
  [[nodiscard]] QCoro::Task<void> loadItems() {
    QCoro::Task<bool> loading = loader_.load();
    co_await std::move(loading);
  }
  void loadMore() override { loader_.loadMore(); }
  void reload() override { loader_.reload(); }

  void dispose() override {
    loader_.dispose();
    NotifierDefault::dispose();
  }

 protected:
  // The callback a form gets for the row at `index` (none: a new record).
  OnSaved savedInto(std::optional<int> index) {
    std::optional<quint64> key;
    if (index && *index >= 0 && *index < rows_.size()) key = rows_.at(*index).key;
    QPointer<NotifierDefault> self(this);
    return [this, self, key](std::optional<T> saved) {
      if (self && !isDisposed()) putSaved(std::move(saved), key);
    };
  }

  // Asks `question` (confirm and cancel texts, title), then deletes the row
  // that was at `index` when asked. The question opens on cancel and Enter
  // does not confirm it.
  [[nodiscard]] QCoro::Task<void> confirmRemove(int index, QString question, QString okText,
                                                QString cancelText, QString title = {}) {
    if (index < 0 || index >= rows_.size()) co_return;
    const quint64 key = rows_.at(index).key;
    QCoro::Task<bool> asked =
        confirmedFor(*this, feedback(), std::move(question), std::move(okText),
                     std::move(cancelText), std::move(title), /*destructive=*/true);
    if (!co_await std::move(asked)) co_return;
    QCoro::Task<void> removing = removeKey(key);
    co_await std::move(removing);
  }

  // Takes the row with this key off at once and asks the server.
  [[nodiscard]] QCoro::Task<void> removeKey(quint64 key) {
    auto taken = removal_.take(key);
    if (!taken) co_return;
    QPointer<NotifierDefault> self(this);
    edits_.append(ListEdit::removed(taken->index, 1));
    notifyListeners();
    std::optional<Json> refusal;
    QString refusalText;
    QString thrown;
    bool removed = false;
    try {
      if (!remove_) throw std::runtime_error("Api não inicializada");
      QCoro::Task<ApiReply<Json>> sent = remove_(taken->row.record);
      const ApiReply<Json> reply = co_await std::move(sent);
      if (!self || isDisposed()) co_return;
      if (reply.ok()) {
        removed = true;
      } else if (!reply.handled() && reply.error().kind != ApiErrorKind::Cancelled) {
        if (reply.error().body.is_object()) refusal = reply.error().body;
        refusalText = reply.message();
      }
    } catch (const std::exception& error) {
      thrown = QString::fromUtf8(error.what());
      if (thrown.isEmpty()) thrown = QStringLiteral("Erro desconhecido");
    }
    if (!self || isDisposed()) co_return;
    Feedback* out = feedback();
    if (removed) {
      if (out && !deletedText_.isEmpty()) out->toast(deletedText_, ToastOverlayTypeEnum::ok);
      co_return;
    }
    // Back on a refusal and on an exception alike: the server may still
    // hold it.
    const quint64 restored = taken->row.key;
    if (removal_.putBack(std::move(*taken))) {
      edits_.append(ListEdit::inserted(indexOfKey(restored), 1));
      notifyListeners();
    }
    if (out == nullptr) co_return;
    if (!thrown.isEmpty()) {
      out->toast(thrown, ToastOverlayTypeEnum::error);
    } else if (refusal) {
      fireAndForget(out->alertErrors(*refusal));
    } else if (!refusalText.isEmpty()) {
      fireAndForget(out->alert(refusalText));
    }
  }

  // The ok toast of a delete the server took (none: nothing is shown).
  void setDeletedText(QString text) { deletedText_ = std::move(text); }

 private:
  struct Row {
    quint64 key{};
    T record;
  };

  void apply(QList<T> records, bool replace) {
    const int before = int(rows_.size());
    if (replace) rows_.clear();
    for (T& record : records) rows_.append(Row{++lastKey_, std::move(record)});
    if (replace) {
      edits_.append(ListEdit::reset());
    } else if (rows_.size() > before) {
      edits_.append(ListEdit::inserted(before, int(rows_.size()) - before));
    }
    pageApplied(replace);
  }

  int indexOfKey(quint64 key) const { return removal_.indexOf(key); }

  void putSaved(std::optional<T> saved, std::optional<quint64> key) {
    if (!saved) {
      // Saved, but the server did not say what: the list is read again
      // rather than given a blank row.
      loader_.reload();
      return;
    }
    const int at = key ? indexOfKey(*key) : -1;
    if (at >= 0) {
      rows_[at].record = std::move(*saved);
      edits_.append(ListEdit::changed(at, 1));
    } else {
      rows_.append(Row{++lastKey_, std::move(*saved)});
      edits_.append(ListEdit::inserted(int(rows_.size()) - 1, 1));
    }
    notifyListeners();
  }

  Remove remove_;
  QList<Row> rows_;
  QList<ListEdit> edits_;
  quint64 lastKey_{0};
  QString deletedText_;
  PagedListLoader<T> loader_;
  OptimisticRemoval<Row, quint64> removal_;

 protected:
  // For holders that keep more than the rows: a search that reloads, what
  // comes with a page besides its rows, rows changed in place, a delete
  // answered in the list's own way.
  PagedListLoader<T>& loader() { return loader_; }
  // Page 1 again, the rows kept until it lands; answers whether it was
  // applied.
  [[nodiscard]] QCoro::Task<bool> loadFirstPage() {
    loader_.reset();
    QCoro::Task<bool> loading = loader_.load();
    const bool applied = co_await std::move(loading);
    co_return applied;
  }
  // A page's rows are in; the holder hears it once, after this.
  virtual void pageApplied(bool replace) { Q_UNUSED(replace); }
  T& recordAt(int index) { return rows_[index].record; }
  // The rows from `first` were changed through recordAt: the view makes
  // them again.
  void recordsChanged(int first, int count = 1) { edits_.append(ListEdit::changed(first, count)); }
  void insertRecord(int index, T record) {
    index = std::clamp(index, 0, int(rows_.size()));
    rows_.insert(index, Row{++lastKey_, std::move(record)});
    edits_.append(ListEdit::inserted(index, 1));
  }
  quint64 keyAt(int index) const { return rows_.at(index).key; }
  int indexOfRowKey(quint64 key) const { return indexOfKey(key); }
  // The first row whose record `matches`; -1 when none.
  int indexWhere(const std::function<bool(const T&)>& matches) const {
    for (qsizetype i = 0; i < rows_.size(); ++i)
      if (matches(rows_.at(i).record)) return int(i);
    return -1;
  }
  using TakenRow = typename OptimisticRemoval<Row, quint64>::Taken;
  // Takes the row off at once (removeKey without the server).
  std::optional<TakenRow> takeRow(quint64 key) {
    auto taken = removal_.take(key);
    if (taken) edits_.append(ListEdit::removed(taken->index, 1));
    return taken;
  }
  // Puts a taken row back where it was; answers whether it went back.
  bool putRowBack(TakenRow taken) {
    const quint64 key = taken.row.key;
    if (!removal_.putBack(std::move(taken))) return false;
    edits_.append(ListEdit::inserted(indexOfKey(key), 1));
    return true;
  }

  // Why a delete did not go through: the server's refusal, else what the
  // call threw.
  struct RemoveFailure {
    std::optional<ApiError> refused;
    QString thrown;
  };
  // Takes the row at `index` off at once and sends its delete; a refusal or
  // an exception puts it back at its place and answers why. None: deleted,
  // or the holder was disposed meanwhile.
  [[nodiscard]] QCoro::Task<std::optional<RemoveFailure>> removeRow(int index, Remove send) {
    if (index < 0 || index >= rows_.size()) co_return std::nullopt;
    auto taken = takeRow(rows_.at(index).key);
    if (!taken) co_return std::nullopt;
    QPointer<NotifierDefault> self(this);
    notifyListeners();
    RemoveFailure failure;
    try {
      if (!send) throw std::runtime_error("Api não inicializada");
      QCoro::Task<ApiReply<Json>> sent = send(taken->row.record);
      const ApiReply<Json> reply = co_await std::move(sent);
      if (!self || isDisposed() || reply.ok()) co_return std::nullopt;
      failure.refused = reply.error();
    } catch (const std::exception& error) {
      failure.thrown = QString::fromUtf8(error.what());
    }
    if (!self || isDisposed()) co_return std::nullopt;
    // Back on a refusal and on an exception alike: the server may still
    // hold it.
    if (putRowBack(std::move(*taken))) notifyListeners();
    co_return failure;
  }
  // Tells why a delete failed: what the call threw, in an error toast; a
  // refusal not handled yet, in a `type` toast of the server's message, or
  // of `fallback` when the server sent none.
  void toastRemoveFailure(const RemoveFailure& failure, const QString& fallback,
                          std::optional<ToastOverlayTypeEnum> type) {
    if (!failure.refused) {
      if (!failure.thrown.isEmpty()) toast(failure.thrown, ToastOverlayTypeEnum::error);
      return;
    }
    const ApiError& error = *failure.refused;
    if (error.handled || error.kind == ApiErrorKind::Cancelled) return;
    const QString text =
        error.serverMessage || error.kind != ApiErrorKind::Refused ? error.message : fallback;
    if (!text.isEmpty()) toast(text, type);
  }
};

}  // namespace zunaro
