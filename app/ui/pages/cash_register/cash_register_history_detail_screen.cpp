/*
 * Shows one closed shift and lets its report be printed. The provider takes over the shift and
 * loads its figures; refresh() follows it, switches between the loading, error and loaded pages,
 * and calls buildLoaded() the first time there is something to show. From then on a non-null
 * columns_ marks the view as built, and the cards are not made again. The print button appears
 * only with a summary, and printing reads both shift and summary back from the provider.
 */
#include "pages/cash_register/cash_register_history_detail_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "pages/cash_register/cash_card_parts.h"
#include "pages/cash_register/cash_register_summary_card.h"
#include "pages/cash_register/closing_result_card.h"
#include "pages/cash_register/shift_info_card.h"
#include "provider/cash_register_history_detail_screen_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/simple_skeleton.h"

namespace zunaro {
namespace {

// Padding of the loaded view: 30 at the sides and 20 above and below in two
// columns; 20 around and 30 at the end in one.
class DetailBody : public QWidget {
 public:
  DetailBody(TwoBlockColumns* columns, QWidget* view) : view_(view) {
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(columns);
    layout_->addStretch(1);
    pad(false);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The width tested is the scroll area's, not this body's, so the margins don't depend on the
    // body's own size. Setting margins equal to the present ones is a no-op in Qt, so repeated
    // resizes cost no new layout.
    pad(view_->width() >= TwoBlockColumns::kWideFrom);
  }

 private:
  void pad(bool wide) {
    layout_->setContentsMargins(wide ? 30 : 20, 20, wide ? 30 : 20, wide ? 20 : 30);
  }
  QWidget* view_;
  QVBoxLayout* layout_;
};

}  // namespace

CashRegisterHistoryDetailScreen::CashRegisterHistoryDetailScreen(CashRegisterScreenDeps deps,
                                                                 CashRegister shift,
                                                                 QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("CashRegisterHistoryDetailScreen"));
  provider_ = new CashRegisterHistoryDetailScreenProvider(deps_.api, deps_.feedback,
                                                          std::move(shift), this);

  KitIconButton::Options print;
  print.symbol = KitIcon::Print;
  print.tooltip = Translations::tr(QStringLiteral("imprimir"));
  print.onPressed = [this] { showPrintDialog(); };
  print_ = new KitIconButton(print);
  print_->setObjectName(QStringLiteral("printButton"));
  ToolbarAppOptions bar;
  bar.title = Translations::tr(QStringLiteral("turno"));
  bar.actions = {print_};
  bar.deps = deps_.toolbar;
  const cash_card_parts::PalePage page = cash_card_parts::palePage(this, bar);
  QVBoxLayout* layout = page.column;
  toolbar_ = page.toolbar;

  auto* centre = new QHBoxLayout;
  const cash_card_parts::LoadPages pages =
      cash_card_parts::loadPages({5, true, false}, [this] { fireAndForget(provider_->retry()); });
  stack_ = pages.stack;
  stack_->setMaximumWidth(1200);
  skeleton_ = pages.skeleton;
  error_ = pages.error;
  loaded_ = cash_card_parts::paleScroll(stack_, true);
  loaded_->setObjectName(QStringLiteral("detailView"));
  pages.setLoaded(loaded_);
  centre->addWidget(stack_, 1);
  layout->addLayout(centre, 1);

  // Comes last because refresh() uses the print button, the stack and the loaded view.
  holderLink_.follow(this, provider_, &CashRegisterHistoryDetailScreen::refresh);
}

void CashRegisterHistoryDetailScreen::buildLoaded() {
  const CashRegisterHistoryDetailScreenProvider& state = *provider_;
  auto* result = new ClosingResultCard(state.cashRegister());
  auto* info = new ShiftInfoCard(state.cashRegister(), true);
  // A load may end without an error and without a summary; the shift's own cards are then shown
  // with a null summary block.
  QWidget* summary = state.summary() ? new CashRegisterSummaryCard(*state.summary()) : nullptr;
  columns_ = TwoBlockColumns::shiftAndSummary({result, info}, 20, summary, loaded_);
  // setWidget() would delete the previous body on the spot. Taking it out first passes its
  // ownership here, so it can be deleted later, from the event loop.
  QWidget* old = loaded_->takeWidget();
  loaded_->setWidget(new DetailBody(columns_, loaded_));
  if (old) old->deleteLater();
}

void CashRegisterHistoryDetailScreen::refresh() {
  if (provider_->isDisposed()) return;
  const CashRegisterHistoryDetailScreenProvider& state = *provider_;
  print_->setVisible(state.summary().has_value());
  // An error counts as a failure only while there is no summary; once figures exist, they stay on
  // screen.
  const bool failed = state.hasError() && !state.summary();
  // A loaded view is never loaded again while the screen is open.
  if (!state.isLoading() && !failed && columns_ == nullptr) buildLoaded();
  stack_->showFor(state.isLoading(), failed, true);
}

BottomSheetDialog* CashRegisterHistoryDetailScreen::showPrintDialog() {
  return printCashRegisterReport(this, deps_.print, provider_->cashRegister(),
                                 provider_->summary());
}

}  // namespace zunaro
