#pragma once

#include <QStackedWidget>

#include <array>
#include <functional>
#include <optional>

#include "widgets/kit/error_page.h"
#include "widgets/kit/simple_skeleton.h"

namespace zunaro {

// Which page a list shows.
enum class ListPage { loading, error, empty, content };

// What a list's state makes it show: the loading page while page 1 loads,
// the error page after it failed, else its rows or the empty page.
ListPage listPageFor(bool loading, bool failed, bool hasRows);

struct ListPagesOptions {
  // The page shown while page 1 loads; a skeleton of `skeleton` when none.
  QWidget* loading{};
  SimpleSkeletonOptions skeleton{SimpleSkeleton::standardList()};
  // The error page; its button retries.
  ErrorPageOptions error{};
  // The page shown when there are no rows; an error page of `emptyOptions`
  // when none.
  QWidget* empty{};
  ErrorPageOptions emptyOptions{};
  // The rows' page (a scroll area, a grid).
  QWidget* content{};
};

// The pages of a list, one at a time: loading, error, empty and its rows.
// Every list shows its states through it, so a list loads, fails and comes
// up empty the same way everywhere.
class ListPages : public QStackedWidget {
  Q_OBJECT

 public:
  explicit ListPages(ListPagesOptions options, QWidget* parent = nullptr);
  // A stack whose pages the list adds itself, then names with setPages.
  explicit ListPages(QWidget* parent = nullptr);

  // Names the pages, adding those not in the stack yet. The error or the
  // empty page may be null while a maker stands for it (makeWhenShown).
  void setPages(QWidget* loading, QWidget* error, QWidget* empty, QWidget* content);
  // A page made the first time the list shows it, not before: most lists go
  // from loading straight to their rows and never need their error or empty
  // page. `make` answers the page; the stack adds and names it then. Until
  // then the page's getters answer null.
  void makeWhenShown(ListPage page, std::function<QWidget*()> make);

  // The stack asks for the room of the page it shows only, as a column
  // that hides its other parts would: a tall empty page does not make the
  // rows' page (nor the window) taller, and a report's filter card keeps its
  // place over a short error. A page whose height follows its width keeps
  // it, and a new layout the page asks for is passed on at once. By
  // default, the largest page's.
  void setSizedByShownPage(bool on);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;

  void showPage(ListPage page);
  void showFor(bool loading, bool failed, bool hasRows) {
    showPage(listPageFor(loading, failed, hasRows));
  }
  ListPage shownPage() const;

  // Null with a loading page of the list's own (another kind).
  SimpleSkeleton* skeleton() const { return skeleton_; }
  // The skeleton, or the list's own loading page.
  QWidget* loadingPage() const { return loading_; }
  // Null when the list's own error page is another kind.
  ErrorPage* errorPage() const { return error_; }
  // Null with an empty page of the list's own (another kind).
  ErrorPage* emptyPage() const { return emptyPage_; }
  // The page shown when there are no rows.
  QWidget* emptyShown() const { return empty_; }
  QWidget* content() const { return content_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Names `widget` as `page`, adding it to the stack when not in it yet.
  void name(ListPage page, QWidget* widget);
  QWidget* pageOf(ListPage page) const;

  std::array<std::function<QWidget*()>, 4> makers_;
  bool sizedByShownPage_{false};
  SimpleSkeleton* skeleton_{};
  QWidget* loading_{};
  ErrorPage* error_{};
  QWidget* errorShown_{};
  ErrorPage* emptyPage_{};
  QWidget* empty_{};
  QWidget* content_{};
};

}  // namespace zunaro
