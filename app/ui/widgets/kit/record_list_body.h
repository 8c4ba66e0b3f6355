#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "widgets/kit/top_card.h"

class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class ErrorPage;
class LoadingMore;
class RecordListSource;
class SimpleSkeleton;

struct RecordListBodyOptions {
  // The body is centred and at most this wide.
  int maxWidth{1200};
  int skeletonRows{10};
  QString errorMessage{};
  // "Tentar novamente" (translated) when none.
  std::optional<QString> errorButton{};
  QString emptyMessage{};
  QString emptyButton{};
  // The empty page's column; ErrorPage's own default when none.
  std::optional<int> emptyMaxWidth{};
  // With a header, the rows sit in a card under it.
  std::optional<TopCard::Options> header{};
  // The row widget of the record at `index`.
  std::function<QWidget*(int index)> makeRow{};
  // The floating add button and the empty page's button.
  std::function<void()> onAdd{};
  QString addTooltip{};
  // Dragging the list down at its top reloads page 1.
  bool pullToRefresh{false};
  int rowSpacing{8};
};

// The body of a paged record list: a skeleton while page 1 loads, the error
// page with its retry button, the empty page with its add button, or the
// rows with "carregando mais" under them while a later page loads; a
// floating add button in its bottom right corner. It asks for the next page
// when scrolled near its end (ScrollLoadMore) and follows the holder's
// changes row by row: an appended page or a deleted row touches those rows
// only.
class RecordListBody : public QWidget {
  Q_OBJECT

 public:
  RecordListBody(RecordListSource& source, RecordListBodyOptions options,
                 QWidget* parent = nullptr);

  // The row widgets, in the list's order.
  const QList<QWidget*>& rows() const { return rows_; }
  // Where `row` is now; -1 when it is not one of the rows.
  int indexOf(const QWidget* row) const;

  QStackedWidget* stack() const { return stack_; }
  SimpleSkeleton* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return error_; }
  ErrorPage* emptyPage() const { return empty_; }
  QScrollArea* scrollArea() const { return scroll_; }
  LoadingMore* loadingMore() const { return loadingMore_; }
  QPushButton* addButton() const { return add_; }
  // How many rows were built since the body was made (benchmarks, tests).
  int rowsBuilt() const { return rowsBuilt_; }

  // Reads the holder: the page shown and the rows changed since.
  void refresh();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void insertRows(int first, int count);
  void removeRows(int first, int count);
  QWidget* buildRow(int index);
  void placeAddButton();

  RecordListSource& source_;
  RecordListBodyOptions options_;
  QStackedWidget* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  ErrorPage* empty_{};
  QScrollArea* scroll_{};
  QVBoxLayout* rowsLayout_{};
  LoadingMore* loadingMore_{};
  QPushButton* add_{};
  QList<QWidget*> rows_;
  int rowsBuilt_{0};
};

}  // namespace zunaro
