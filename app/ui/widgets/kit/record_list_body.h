#pragma once

#include <QIcon>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "widgets/kit/error_page.h"
#include "widgets/kit/top_card.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/record_rows_column.h"

class QPushButton;
class QScrollArea;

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
  // Widgets over and under the page stack, in the same centred column (a
  // search box, a "selecionar" button), `aboveSpacing` apart.
  QList<QWidget*> above{};
  QList<QWidget*> below{};
  int aboveSpacing{10};
  // The widgets above show only while the rows do (the rows' heading).
  bool aboveWithRowsOnly{false};
  Qt::Alignment belowAlignment{};
  // The add button's name (its text for screen readers); it shows the kit's
  // add symbol as on every screen.
  QString addText{};
  // Any icon in place of the empty page's inbox.
  QIcon emptyImage{};
  // The empty page as given, in place of the one made of the empty texts
  // and onAdd (another picture, no button, its own action).
  std::optional<ErrorPageOptions> emptyPage{};
  // Around the body, and the space under the last row; with an add button
  // never less than the room the button needs, so the last row is seen whole
  // above it.
  QMargins margins{16, 12, 16, 12};
  int endSpace{88};
  // How far the add button sits from the body's bottom edge.
  int addButtonBottom{28};
  // Scrolls with the rows, over the first one, `rowSpacing` above it.
  QWidget* rowsTop{};
  // The page shown while page 1 loads, in place of the simple skeleton.
  QWidget* loadingPage{};
  // The page shown when there are no rows, in place of the error page made
  // of the empty texts (another kind of page); emptyPage() is null then.
  QWidget* emptyWidget{};
  // The loading page also shows while this answers true (a job that
  // reloads the list, such as an export).
  std::function<bool()> loadingWhile{};
  // Off: no "carregando mais" row under the rows while a later page loads.
  bool loadingMoreRow{true};
  // Around the rows inside the scroll area (endSpace is added under them).
  QMargins rowsMargins{};
  // How far the add button sits from the body's right edge.
  int addButtonRight{28};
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
  const QList<QWidget*>& rows() const { return rows_->rows(); }
  // Where `row` is now; -1 when it is not one of the rows.
  int indexOf(const QWidget* row) const;
  // The row widgets as the class `makeRow` builds.
  template <typename Row>
  QList<Row*> rowsAs() const {
    QList<Row*> out;
    out.reserve(rows().size());
    for (QWidget* row : rows()) out.append(static_cast<Row*>(row));
    return out;
  }

  ListPages* stack() const { return stack_; }
  // Null with the options' own loading page.
  SimpleSkeleton* skeleton() const { return stack_->skeleton(); }
  // The skeleton, or the options' own loading page.
  QWidget* loadingPage() const { return stack_->loadingPage(); }
  ErrorPage* errorPage() const { return stack_->errorPage(); }
  // Null with the options' own empty widget.
  ErrorPage* emptyPage() const { return stack_->emptyPage(); }
  // The page shown when there are no rows: emptyPage() or the options' own.
  QWidget* emptyShown() const { return stack_->emptyShown(); }
  QScrollArea* scrollArea() const { return scroll_; }
  LoadingMore* loadingMore() const { return loadingMore_; }
  KitFloatingButton* addButton() const { return add_; }
  // How many rows were built since the body was made (benchmarks, tests).
  int rowsBuilt() const { return rowsBuilt_; }
  // The column holding the rows (its handles, for tests).
  RecordRowsColumn* rowsColumn() const { return rows_; }

  // Reads the holder: the page shown and the rows changed since.
  void refresh();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void insertRows(int first, int count);
  void removeRows(int first, int count);
  void replaceRows(int first, int count);
  QWidget* buildRow(int index);
  void placeAddButton();
  void showHandles();

  RecordListSource& source_;
  RecordListBodyOptions options_;
  ListPages* stack_{};
  QScrollArea* scroll_{};
  RecordRowsColumn* rows_{};
  LoadingMore* loadingMore_{};
  KitFloatingButton* add_{};
  int rowsBuilt_{0};
};

}  // namespace zunaro
