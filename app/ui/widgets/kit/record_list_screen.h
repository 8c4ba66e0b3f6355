#pragma once

#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

#include "widgets/kit/holder_link.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro {

// A list screen that takes its holder over: the top bar, whatever the
// screen puts under it, then the list's body, whose rows are `Row`s.
// `Holder` is a record list's holder (a RecordListSource).
template <class Holder, class Row>
class RecordListScreen : public QWidget {
 public:
  Holder& provider() const { return *provider_; }
  QList<Row*> rows() const { return body_->template rowsAs<Row>(); }
  // The list's body: its pages, its handles and its add button (none
  // without the permission).
  RecordListBody* body() const { return body_; }

 protected:
  RecordListScreen(Holder* provider, QWidget* parent) : QWidget(parent), provider_(provider) {}

  // Names the screen, takes the holder over and starts the screen's column
  // with the bar.
  QVBoxLayout* startColumn(const QString& name, const ToolbarAppOptions& bar) {
    setObjectName(name);
    provider_->setParent(this);
    holderLink_.own(provider_);
    return toolbarColumn(this, bar);
  }
  // The body of `options` under the rest of `column`.
  void addBody(QVBoxLayout* column, RecordListBodyOptions options) {
    body_ = new RecordListBody(*provider_, std::move(options), this);
    column->addWidget(body_, 1);
  }
  // Runs `action(at, arguments…)` on each `signal` of `row`, `at` being the
  // row's place when the signal comes.
  template <class Signal, class Action>
  void onRow(Row* row, Signal signal, Action action) {
    connectRowAt(body_, *provider_, row, signal, std::move(action));
  }

  Holder* provider_{};
  RecordListBody* body_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
