#pragma once

#include <QList>
#include <QMargins>
#include <QStackedWidget>
#include <QString>

#include <functional>
#include <optional>

#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/list_pages.h"

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace zunaro {

class KitDialog;
class LoadingMore;
class NotifierDefault;

struct PickerBodyOptions {
  // The page shown while page 1 loads; a skeleton of `skeletonRows` one-line
  // rows, each `skeletonAspect` times as wide as high, when none.
  QWidget* loading{};
  int skeletonRows{10};
  double skeletonAspect{12};
  std::optional<QMargins> skeletonMargins{};
  // The error page's text; "erro_carregar_dados_tentar_novamente" when
  // empty. Its "tentar_novamente" runs retry.
  QString errorMessage{};
  QString errorName{};
  std::function<void()> retry{};
  EmptyPageOptions empty{};
  QString emptyName{};
  QString listName{};
  // Around the list page's scroll area and what stands above or below it;
  // -1 spacing takes the style's.
  QMargins listMargins{0, 0, 0, 12};
  int listSpacing{8};
  QMargins rowMargins{};
  int rowSpacing{8};
  // Scrolled near the list's end.
  std::function<void()> loadMore{};
  // The empty page as an error page of these options (named emptyName) in
  // place of the empty page; emptyPage() is null then.
  std::optional<ErrorPageOptions> emptyError{};
};

// The body of a paged picker: its skeleton, error, empty and list pages in
// one stack, following the holder's loading and error state. The rows sit
// over "loading more"; a page appended adds its own rows only. What stands
// above the rows on the list page (a search field) goes into listLayout()
// before the scroll area, what stands below them (buttons) after it.
class PickerBody : public ListPages {
 public:
  PickerBody(NotifierDefault& holder, PickerBodyOptions options, QWidget* parent = nullptr);

  EmptyPage* emptyPage() const { return empty_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // The list page's column: the scroll area, and what the picker puts
  // above or below it.
  QVBoxLayout* listLayout() const { return listLayout_; }
  QWidget* listPage() const { return listPage_; }
  const QList<QWidget*>& rows() const { return rows_; }
  template <typename Row>
  QList<Row*> rowsAs() const {
    QList<Row*> out;
    out.reserve(rows_.size());
    for (QWidget* row : rows_) out.append(static_cast<Row*>(row));
    return out;
  }

  // Shows the page the holder's state names: the empty page when it holds
  // no records.
  void showState(bool hasRecords);
  // Drops the rows shown and makes `count` from `make` (rows that change
  // with every refresh).
  void remakeRows(int count, const std::function<QWidget*(int index)>& make);
  // Shows the page the holder's state names (the empty page when it holds
  // no records) and keeps `count` rows: those shown stay while each still
  // `matches` the record at its place, else all are made again; the
  // records after them get rows from `make`.
  void refresh(int count, const std::function<bool(QWidget* row, int index)>& matches,
               const std::function<QWidget*(int index)>& make);
  // As refresh, row by row: a row that no longer `matches` the record at
  // its place gives way to one `make` builds there, the others stay.
  void refreshEach(int count, const std::function<bool(QWidget* row, int index)>& matches,
                   const std::function<QWidget*(int index)>& make);

 private:
  // Drops the rows from `from` on.
  void dropRows(int from);
  void appendRows(int count, const std::function<QWidget*(int index)>& make);
  // The list page: the rows scroll, ending with "loading more" and a
  // stretch.
  void addListPage(const PickerBodyOptions& options);

  NotifierDefault& holder_;
  EmptyPage* empty_{};
  QWidget* listPage_{};
  QVBoxLayout* listLayout_{};
  QScrollArea* scroll_{};
  QVBoxLayout* rowsLayout_{};
  LoadingMore* loadingMore_{};
  QList<QWidget*> rows_;
};

// A catalogue record picker's body: the rows touching inside 16 px sides,
// and the empty page's inbox saying `emptyMessage` over "adicionar_item",
// which runs `add`. Its pages are named `prefix` and "Error", "Empty",
// "List".
PickerBodyOptions recordPickerBody(const QString& prefix, QString emptyMessage,
                                   std::function<void()> retry, std::function<void()> add,
                                   std::function<void()> loadMore);

// Opens the picker `make` builds on the card of a dialog named `name`,
// `minWidth` to `maxWidth` wide, that a tap outside does not close and that
// is deleted when closed.
KitDialog* openPickerDialog(QWidget* context, const QString& name, int minWidth, int maxWidth,
                            const std::function<QWidget*(KitDialog* dialog)>& make);

}  // namespace zunaro
