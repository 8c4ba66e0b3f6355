#pragma once

#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "provider/revision_list_source.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro {

// How a list screen keeps the holder it takes over. Either way the holder
// is disposed as the screen goes, so a reply that lands later reaches no
// view.
enum class HolderTie {
  // The screen's child: deleted with it.
  child,
  // Held apart from the screen's children and deleted once the screen is
  // gone, when the event loop next runs.
  deletedAfter,
};

// A list screen that takes its holder over: the top bar, whatever the
// screen puts under it, then the list's body, whose rows are `Row`s.
// `Holder` is a record list's holder (a RecordListSource), or any holder
// whose rows the screen reads through a RevisionListSource.
template <class Holder, class Row>
class RecordListScreen : public QWidget {
 public:
  Holder& provider() const { return *provider_; }
  QList<Row*> rows() const { return body_->template rowsAs<Row>(); }
  // The list's body: its pages, its handles and its add button (none
  // without the permission).
  RecordListBody* body() const { return body_; }
  // The search box over the rows; null on a list searched otherwise.
  SearchBox* searchBox() const { return search_; }

 protected:
  RecordListScreen(Holder* provider, QWidget* parent, HolderTie tie = HolderTie::child)
      : QWidget(parent), provider_(provider), tie_(tie) {}
  // For a screen that makes its holder itself (it hands the holder
  // `this`): it sets provider_ before startColumn().
  explicit RecordListScreen(QWidget* parent) : QWidget(parent) {}
  ~RecordListScreen() override {
    // The body reads the screen's own source as it goes.
    if (source_) delete body_;
    if (tie_ == HolderTie::deletedAfter) provider_->deleteLater();
  }

  // Names the screen, takes the holder over and starts the screen's column
  // with the bar.
  QVBoxLayout* startColumn(const QString& name, const ToolbarAppOptions& bar) {
    return startColumn(name, new ToolbarApp(bar, this));
  }
  // The same under any bar (a dialog's own, say).
  QVBoxLayout* startColumn(const QString& name, QWidget* bar) {
    setObjectName(name);
    if (tie_ == HolderTie::child) provider_->setParent(this);
    holderLink_.own(provider_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    return column;
  }
  // A search box without a search button whose every change goes to the
  // holder's onSearchChanged (which debounces it); the screen puts it
  // over the rows, in the body's `above`.
  SearchBox* addTypingSearch(const QString& hint) {
    Holder* holder = provider_;
    search_ = typingSearchBox(
        hint, [holder](const QString& text) { holder->onSearchChanged(text); }, this, this);
    return search_;
  }
  // The body of `options` under the rest of `column`, over the holder.
  void addBody(QVBoxLayout* column, RecordListBodyOptions options) {
    placeBody(column, *provider_, std::move(options));
  }
  // The body of `options` over the holder's rows as `reads` tells them
  // (a holder that counts its rows' changes).
  void addBody(QVBoxLayout* column, RecordListBodyOptions options, RevisionListReads reads) {
    source_ = std::make_unique<RevisionListSource>(*provider_, std::move(reads));
    placeBody(column, *source_, std::move(options));
  }
  // Where the rows are made: a row made elsewhere and moved in resolves
  // its fonts and style sheets twice. Null while the body is being made.
  QWidget* rowsParent() const { return body_ != nullptr ? body_->rowsColumn() : nullptr; }
  // Runs `action(at, arguments…)` on each `signal` of `row`, `at` being the
  // row's place when the signal comes.
  template <class Signal, class Action>
  void onRow(Row* row, Signal signal, Action action) {
    connectRowAt(body_, bodySource(), row, signal, std::move(action));
  }

  Holder* provider_{};
  RecordListBody* body_{};
  SearchBox* search_{};

 private:
  void placeBody(QVBoxLayout* column, RecordListSource& source, RecordListBodyOptions options) {
    body_ = new RecordListBody(source, std::move(options), this);
    column->addWidget(body_, 1);
  }
  const RecordListSource& bodySource() const {
    if constexpr (std::is_base_of_v<RecordListSource, Holder>) {
      if (!source_) return *provider_;
    }
    return *source_;
  }

  HolderTie tie_{HolderTie::child};
  std::unique_ptr<RevisionListSource> source_;

 protected:
  // Last: it disposes the holder first as the screen goes.
  HolderLink holderLink_;
};

}  // namespace zunaro
