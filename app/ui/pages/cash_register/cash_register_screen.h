#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "models/cash_register.h"
#include "models/cash_register_cards.h"
#include "models/cash_register_summary.h"
#include "pages/cash_register/cash_register_printing.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/pressable.h"
#include "widgets/kit/toolbar_app.h"

class QBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace zunaro {

class Api;
class ButtonApp;
class RecordRowsColumn;
class CashRegisterScreenProvider;
class ErrorPage;
class Feedback;
class LoadingMore;
class PullToRefresh;
class SimpleSkeleton;

// What the till's screens use.
struct CashRegisterScreenDeps {
  Api* api{};
  Feedback* feedback{};
  CashPrintDeps print{};
  ToolbarDeps toolbar{};
};

// `_AutoCloseWarningChip`: the orange notice that a shift closes by itself
// after 31 days. Also shown by the opening screen.
class AutoCloseWarningChip : public QFrame {
  Q_OBJECT

 public:
  explicit AutoCloseWarningChip(QWidget* parent = nullptr);
};

// `_OpenBadge`: a green dot and "CAIXA ABERTO".
class OpenBadge : public QWidget {
  Q_OBJECT

 public:
  explicit OpenBadge(QWidget* parent = nullptr);
};

// Two blocks side by side (by default two fifths and three fifths, 30
// apart) when the width available is 900 logical pixels or more, stacked
// below that, the first block on top. The width available is that of the
// view given to followWidthOf (the screen's body, padding included), else
// its own.
class TwoBlockColumns : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWideFrom = 900;

  TwoBlockColumns(QWidget* first, QWidget* second, QWidget* parent = nullptr, int firstShare = 2,
                  int secondShare = 3);
  bool isWide() const { return wide_; }
  void followWidthOf(QWidget* view);

  // A shift's two blocks: "shiftBlock", its `cards` `spacing` apart, and
  // "summaryBlock" holding `summary` when there is one; they follow the
  // width of `view`.
  static TwoBlockColumns* shiftAndSummary(const QList<QWidget*>& cards, int spacing,
                                          QWidget* summary, QWidget* view);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void arrange(bool wide);

  QBoxLayout* layout_{};
  QPointer<QWidget> source_;
  int firstShare_{2};
  int secondShare_{3};
  bool wide_{false};
};

// The current shift tab: loading rows, the error page, no shift open
// (`_NoOpenRegister`) or the open shift with its figures
// (`_OpenRegisterView`, pulled down to refresh).
class CurrentShiftTab : public QWidget {
  Q_OBJECT

 public:
  explicit CurrentShiftTab(CashRegisterScreenProvider* provider, QWidget* parent = nullptr);

  ListPages* views() const { return stack_; }
  SimpleSkeleton* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return error_; }
  QWidget* noOpenRegister() const { return none_; }
  QWidget* openRegisterView() const { return open_; }
  ButtonApp* openButton() const { return openButton_; }
  // Null until a shift is shown.
  ButtonApp* closeButton() const { return closeButton_; }
  PullToRefresh* pullToRefresh() const { return pull_; }
  QScrollArea* openScroll() const { return openScroll_; }
  // Null until a shift is shown.
  TwoBlockColumns* columns() const { return columns_; }

 private:
  void refresh();
  void buildOpenView();

  QPointer<CashRegisterScreenProvider> provider_;
  ListPages* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  QWidget* none_{};
  ButtonApp* openButton_{};
  QWidget* open_{};
  QScrollArea* openScroll_{};
  PullToRefresh* pull_{};
  TwoBlockColumns* columns_{};
  ButtonApp* closeButton_{};
};

// `_HistoryCard`: one closed shift, drawn as one widget (a page of them is
// added at a time): the result's badge, the period and the opener, the
// counted cash and the result's pill. A tap opens its detail.
class HistoryCard : public PaintedRow {
  Q_OBJECT

 public:
  explicit HistoryCard(const CashRegister& shift, QWidget* parent = nullptr);

  static constexpr int kHeight = 122;

  const CashRegister& shift() const { return shift_; }
  // What it shows.
  const QString& periodText() const { return period_; }
  const QString& openerText() const { return opener_; }
  const QString& countedText() const { return counted_; }
  const QString& pillText() const { return pill_; }
  const QColor& resultColor() const { return color_; }
  cash_cards::Result result() const { return result_; }

  QSize sizeHint() const override;
  QList<Target> targets() const override;

  // The period of two local instants: "03/02/2025 · 08:00–17:30" on one
  // day, "03/02 22:00 → 04/02 02:10" across days.
  static QString _dateRange(const QDateTime& start, const QDateTime& end);

 Q_SIGNALS:
  void tapped(const CashRegister& shift);

 protected:
  void paintRow(QPainter& p, const State& state) override;
  double focusRadius(int target) const override;

 private:
  CashRegister shift_;
  cash_cards::Result result_{};
  QColor color_;
  QString glyph_;
  QString period_;
  QString opener_;
  QString counted_;
  QString pill_;
  QString countedLabel_;
};

// The history tab: loading rows while page 1 loads, the closed shifts page
// after page (the next asked for near the end), or the empty view.
class HistoryTab : public QWidget {
  Q_OBJECT

 public:
  HistoryTab(CashRegisterScreenProvider* provider, Feedback* feedback, QWidget* parent = nullptr);

  ListPages* views() const { return stack_; }
  SimpleSkeleton* skeleton() const { return stack_->skeleton(); }
  QScrollArea* list() const { return scroll_; }
  QWidget* emptyView() const { return empty_; }
  const QList<HistoryCard*>& cards() const { return cards_; }
  LoadingMore* loadingMore() const { return loadingMore_; }

 private:
  void refresh();
  void syncCards();
  void openDetail(const CashRegister& shift);

  QPointer<CashRegisterScreenProvider> provider_;
  Feedback* feedback_{};
  ListPages* stack_{};
  QScrollArea* scroll_{};
  RecordRowsColumn* cardColumn_{};
  LoadingMore* loadingMore_{};
  QWidget* empty_{};
  QList<HistoryCard*> cards_;
};

// The route "/cash-flow/register": the title bar (print while there are
// figures, close while a shift is open) over the two tabs.
class CashRegisterScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CashRegisterScreen(CashRegisterScreenDeps deps, QWidget* parent = nullptr);

  CashRegisterScreenProvider& provider() const { return *provider_; }
  ToolbarApp* toolbar() const { return toolbar_; }
  QWidget* printButton() const { return print_; }
  QWidget* closeButton() const { return close_; }
  QTabBar* tabs() const { return tabs_; }
  CurrentShiftTab* currentTab() const { return current_; }
  HistoryTab* historyTab() const { return history_; }

  // The shift report through the printer picker.
  BottomSheetDialog* showPrintDialog();

 private:
  void refresh();

  CashRegisterScreenDeps deps_;
  CashRegisterScreenProvider* provider_{};
  ToolbarApp* toolbar_{};
  QWidget* print_{};
  QWidget* close_{};
  QTabBar* tabs_{};
  QStackedWidget* pages_{};
  CurrentShiftTab* current_{};
  HistoryTab* history_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
