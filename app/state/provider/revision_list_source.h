#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>
#include <utility>

#include "provider/list_edit.h"
#include "provider/notifier_default.h"
#include "provider/record_list_provider.h"

namespace zunaro {

// What a list view reads of a holder that counts the changes of its rows
// (a revision) instead of telling each one.
struct RevisionListReads {
  std::function<int()> count{};
  // Changes with every change of the rows other than a page appended at
  // the end and a move the view made itself.
  std::function<quint64()> revision{};
  std::function<void()> loadMore{};
  std::function<void()> reload{};
  std::function<bool()> canReorder{};
  std::function<bool()> reorderEnabled{};
  // Moves the holder's row (positions as RecordListSource::moveRow); a
  // move taken changes the revision.
  std::function<void(int from, int to)> moveRow{};
};

// The edits such a holder's view follows: a new revision makes every row
// again; more rows under the same revision are a page appended, built
// alone; a row dragged that the holder took stays where the view put it.
class RevisionListSource : public RecordListSource {
 public:
  RevisionListSource(NotifierDefault& holder, RevisionListReads reads)
      : holder_(holder), reads_(std::move(reads)) {}

  NotifierDefault& holder() override { return holder_; }
  int count() const override { return reads_.count(); }
  QList<ListEdit> takeEdits() override {
    const quint64 revision = reads_.revision();
    const int now = count();
    QList<ListEdit> edits;
    if (revision != shownRevision_ && !moving_) {
      edits.append(ListEdit::reset());
    } else if (now > shownCount_) {
      edits.append(ListEdit::inserted(shownCount_, now - shownCount_));
    } else if (now < shownCount_) {
      edits.append(ListEdit::reset());
    }
    shownRevision_ = revision;
    shownCount_ = now;
    return edits;
  }
  void loadMore() override {
    if (reads_.loadMore) reads_.loadMore();
  }
  void reload() override {
    if (reads_.reload) reads_.reload();
  }
  bool canReorder() const override { return reads_.canReorder && reads_.canReorder(); }
  bool reorderEnabled() const override {
    return reads_.reorderEnabled ? reads_.reorderEnabled() : canReorder();
  }
  bool moveRow(int from, int to) override {
    if (!reads_.moveRow) return false;
    const quint64 before = reads_.revision();
    // The holder tells its listeners before the view has moved the row:
    // what they read meanwhile is the move, not a new list.
    moving_ = true;
    reads_.moveRow(from, to);
    moving_ = false;
    const bool moved = reads_.revision() != before;
    if (moved) shownRevision_ = reads_.revision();
    return moved;
  }

 private:
  NotifierDefault& holder_;
  RevisionListReads reads_;
  // None shown yet: the first look makes every row.
  quint64 shownRevision_{~quint64(0)};
  int shownCount_{0};
  bool moving_{false};
};

}  // namespace zunaro
