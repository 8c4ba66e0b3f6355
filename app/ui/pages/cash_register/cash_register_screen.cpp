/*
 * Builds the till's screen: a bar with print and close buttons over two tabs, one for the shift
 * now open and one for past shifts. A single provider, made by the screen, holds the state for
 * both tabs. Buttons, the pull gesture and scrolling start its coroutines without waiting for
 * them; the widgets then redraw from its state when it signals a change. The current shift's view
 * is rebuilt from that state, while the history keeps its cards and adds to them where it can.
 * Wide views set the shift and its summary side by side, narrow ones stack them.
 */
#include "pages/cash_register/cash_register_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>

#include "feedback/feedback.h"
#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "pages/cash_register/cash_register_summary_card.h"
#include "pages/cash_register/shift_info_card.h"
#include "provider/cash_register_screen_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/record_rows_column.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {
namespace {

using cash_cards::Tone;
using cash_cards::toneColor;

const QColor kRegisterOrange = QColor::fromRgba(0xFFE67E22);

// An icon drawn in a round tinted disc.
QLabel* registerIconDisc(KitIcon icon, const QColor& color, int size) {
  auto* disc = new QLabel;
  disc->setFixedSize(size, size);
  disc->setAlignment(Qt::AlignCenter);
  QColor tint = color;
  tint.setAlphaF(0.12);
  // Half the side as the radius turns the square into a circle: a size of 84 gives a radius of 42,
  // and the icon inside is drawn at 42 too.
  disc->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                          .arg(tint.name(QColor::HexArgb))
                          .arg(size / 2));
  disc->setPixmap(kitIcon(icon, color, size / 2).pixmap(size / 2, size / 2));
  return disc;
}

// `tooltip` is a translation key, not the text itself; it is looked up once, when the button is
// made. A null `parent` leaves the button for the caller to place, as the bar's actions are.
KitIconButton* registerBarButton(KitIcon icon, const char* tooltip, QWidget* parent,
                                 std::function<void()> onPressed) {
  KitIconButton::Options options;
  options.symbol = icon;
  options.tooltip = Translations::tr(QLatin1String(tooltip));
  options.onPressed = std::move(onPressed);
  auto* button = new KitIconButton(options, parent);
  return button;
}

}  // namespace

AutoCloseWarningChip::AutoCloseWarningChip(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("_AutoCloseWarningChip"));
  QColor tint = kRegisterOrange;
  tint.setAlphaF(0.10);
  // The rule is bound to the object's name so that the border and tint stay off the labels inside,
  // which are frames as well. The name set above and the selector here must change together.
  setStyleSheet(QStringLiteral("#_AutoCloseWarningChip { background: %1; border: 1px solid %2;"
                               " border-radius: 10px; }")
                    .arg(tint.name(QColor::HexArgb), kRegisterOrange.name()));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  auto* icon = new QLabel;
  icon->setPixmap(kitIcon(KitIcon::ErrorFilled, kRegisterOrange, 20).pixmap(20, 20));
  // Keeps the icon level with the first line when the warning wraps over several.
  icon->setAlignment(Qt::AlignTop);
  row->addWidget(icon);
  QLabel* text = cash_card_parts::text(Translations::tr("caixa_fechamento_automatico_31_dias"), 12,
                                       500, kRegisterOrange.darker(130));
  text->setObjectName(QStringLiteral("warningText"));
  text->setWordWrap(true);
  row->addWidget(text, 1);
}

OpenBadge::OpenBadge(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("_OpenBadge"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* dot = new QLabel;
  dot->setFixedSize(8, 8);
  dot->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 4px; }")
                         .arg(toneColor(Tone::Green).name()));
  row->addWidget(dot);
  QLabel* text = cash_card_parts::text(Translations::tr("caixa_aberto").toUpper(), 11, 700,
                                       toneColor(Tone::Green));
  text->setObjectName(QStringLiteral("badgeText"));
  row->addWidget(text);
}

// Both blocks start stacked. The shares are kept for later: they act as stretch factors only while
// the blocks stand side by side.
TwoBlockColumns::TwoBlockColumns(QWidget* first, QWidget* second, QWidget* parent, int firstShare,
                                 int secondShare)
    : QWidget(parent), firstShare_(firstShare), secondShare_(secondShare) {
  setObjectName(QStringLiteral("twoBlockColumns"));
  layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->addWidget(first, 0, Qt::AlignTop);
  layout_->addWidget(second, 0, Qt::AlignTop);
  // Sets wide_ together with the layout. The resize handlers act only when the width class differs
  // from wide_, so the two must agree from the start.
  arrange(false);
}

// Puts the cards in one block and the summary in the other, then lets `view` decide the
// arrangement. A null `summary` leaves its block empty but in place, so the shift block keeps its
// share of the width. The result has no parent yet: the caller must add it to a layout.
TwoBlockColumns* TwoBlockColumns::shiftAndSummary(const QList<QWidget*>& cards, int spacing,
                                                  QWidget* summary, QWidget* view) {
  auto* shiftBlock = new QWidget;
  shiftBlock->setObjectName(QStringLiteral("shiftBlock"));
  auto* shiftColumn = new QVBoxLayout(shiftBlock);
  shiftColumn->setContentsMargins(0, 0, 0, 0);
  shiftColumn->setSpacing(spacing);
  for (QWidget* card : cards) shiftColumn->addWidget(card);
  auto* summaryBlock = new QWidget;
  summaryBlock->setObjectName(QStringLiteral("summaryBlock"));
  auto* summaryColumn = new QVBoxLayout(summaryBlock);
  summaryColumn->setContentsMargins(0, 0, 0, 0);
  if (summary) summaryColumn->addWidget(summary);
  auto* columns = new TwoBlockColumns(shiftBlock, summaryBlock);
  columns->followWidthOf(view);
  return columns;
}

// Makes another widget's width decide between stacked and side by side. The filter on the former
// source is removed first, so that a single view is followed at a time. With a null `view` the
// present arrangement stays until the next resize of the columns themselves, which then decide by
// their own width.
void TwoBlockColumns::followWidthOf(QWidget* view) {
  if (source_) source_->removeEventFilter(this);
  source_ = view;
  if (view == nullptr) return;
  view->installEventFilter(this);
  // The view may already have its final size, in which case no resize event would come to set the
  // arrangement.
  arrange(view->width() >= kWideFrom);
}

// Applies one of the two arrangements in full: direction, gap and stretch. Side by side the gap is
// 30 and the shares divide the width; stacked it is 20 and zero stretch keeps the shares from
// acting on the heights.
void TwoBlockColumns::arrange(bool wide) {
  wide_ = wide;
  layout_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  layout_->setSpacing(wide ? 30 : 20);
  layout_->setStretch(0, wide ? firstShare_ : 0);
  layout_->setStretch(1, wide ? secondShare_ : 0);
}

void TwoBlockColumns::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A followed view has the last word. Without this return the columns' own width, narrower than
  // the view by its margins, could pick the other arrangement near the threshold.
  if (source_) return;
  const bool wide = event->size().width() >= kWideFrom;
  if (wide != wide_) arrange(wide);
}

// Watches the followed view's resizes and rearranges only when the threshold is crossed, a width
// of exactly kWideFrom counting as wide. The event is passed on to the base class rather than
// consumed, so the view still handles its own resize.
bool TwoBlockColumns::eventFilter(QObject* watched, QEvent* event) {
  if (watched == source_ && event->type() == QEvent::Resize) {
    const bool wide = static_cast<QResizeEvent*>(event)->size().width() >= kWideFrom;
    if (wide != wide_) arrange(wide);
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

CurrentShiftTab::CurrentShiftTab(CashRegisterScreenProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("CurrentShiftTab"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The retry action given here reloads from the start through loadInitial(), unlike the pull
  // gesture further down, which calls refreshCurrent().
  const cash_card_parts::LoadPages pages = cash_card_parts::loadPages(
      {4, true, false},
      [this] {
        if (provider_) fireAndForget(provider_->loadInitial());
      },
      this);
  stack_ = pages.stack;
  layout->addWidget(stack_);
  skeleton_ = pages.skeleton;
  error_ = pages.error;

  // `_NoOpenRegister`.
  QScrollArea* noneScroll = cash_card_parts::paleScroll(stack_, true);
  none_ = noneScroll;
  none_->setObjectName(QStringLiteral("_NoOpenRegister"));
  QVBoxLayout* items = cash_card_parts::centredColumn(noneScroll, 520, 14);
  items->addWidget(registerIconDisc(KitIcon::PointOfSale, toneColor(Tone::Blue), 84), 0,
                   Qt::AlignHCenter);
  QLabel* title = cash_card_parts::text(Translations::tr("nenhum_caixa_aberto"), 20, 700);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  items->addWidget(title);
  QLabel* explanation = cash_card_parts::text(Translations::tr("fundo_de_caixa_descricao"), 14, 400,
                                              toneColor(Tone::Grey));
  explanation->setObjectName(QStringLiteral("explanation"));
  explanation->setAlignment(Qt::AlignCenter);
  explanation->setWordWrap(true);
  items->addWidget(explanation);
  items->addWidget(new AutoCloseWarningChip);
  ButtonApp::Options open;
  open.text = Translations::tr("abrir_caixa");
  open.icon = kitIcon(KitIcon::LockOpen, Qt::white, 24);
  open.iconSize = 22;
  open.onPressed = [this] {
    if (provider_) fireAndForget(provider_->openRegisterFlow());
  };
  openButton_ = new ButtonApp(open);
  openButton_->setObjectName(QStringLiteral("openRegisterButton"));
  items->addWidget(openButton_);
  QLabel* footnote = cash_card_parts::text(
      QStringLiteral("* ") + Translations::tr("caixa_responsabilidade_usuario"), 12, 400,
      toneColor(Tone::Grey));
  footnote->setObjectName(QStringLiteral("footnote"));
  QFont italic = footnote->font();
  italic.setItalic(true);
  footnote->setFont(italic);
  footnote->setWordWrap(true);
  footnote->setAlignment(Qt::AlignCenter);
  items->addWidget(footnote);
  items->addStretch(1);

  // `_OpenRegisterView`: its content is made for each state shown.
  openScroll_ = cash_card_parts::paleScroll(stack_, true);
  open_ = openScroll_;
  open_->setObjectName(QStringLiteral("_OpenRegisterView"));
  // Scrollable even when short, so that the gesture always works.
  openScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pull_ = new PullToRefresh(openScroll_, [this] {
    if (provider_) fireAndForget(provider_->refreshCurrent());
  });
  pages.setLoaded(none_, open_);

  // Connecting alone would show nothing until the next change, so the first refresh is made by
  // hand, once both loaded pages exist.
  connect(provider, &NotifierDefault::changed, this, &CurrentShiftTab::refresh);
  refresh();
}

// Makes the whole open view from the provider's present state and swaps it into the scroll area.
// The caller must have checked that a register is open, since currentRegister() is dereferenced
// without a test. columns_ and closeButton_ are replaced here and point into the new body.
void CurrentShiftTab::buildOpenView() {
  const CashRegisterScreenProvider& state = *provider_;
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("openBody"));
  auto* padding = new QVBoxLayout(body);
  padding->setContentsMargins(20, 20, 20, 30);

  auto* info = new ShiftInfoCard(*state.currentRegister(), false, new OpenBadge);
  ButtonApp::Options close;
  close.text = Translations::tr("fechar_caixa");
  close.color = toneColor(Tone::Red);
  close.icon = kitIcon(KitIcon::Lock, Qt::white, 24);
  close.iconSize = 22;
  close.onPressed = [this] {
    if (provider_) fireAndForget(provider_->closeRegisterFlow());
  };
  closeButton_ = new ButtonApp(close);
  closeButton_->setObjectName(QStringLiteral("closeRegisterButton"));

  // Three cases: figures at hand give the summary card, figures still on their way give a loading
  // placeholder, and otherwise the pointer stays null and the summary block is empty.
  QWidget* summary = nullptr;
  if (state.summary()) {
    summary = new CashRegisterSummaryCard(*state.summary());
  } else if (state.isLoadingState()) {
    summary = new LoadingMore(true);
  }
  columns_ = TwoBlockColumns::shiftAndSummary({info, closeButton_}, 16, summary, openScroll_);
  padding->addWidget(columns_);
  padding->addStretch(1);
  // QScrollArea::setWidget() deletes the widget it replaces at once. Taking the old body out first
  // lets it be deleted later, which matters when the rebuild comes from a press on the close
  // button inside that same body.
  QWidget* old = openScroll_->takeWidget();
  openScroll_->setWidget(body);
  if (old) old->deleteLater();
}

// Brings the tab in line with the provider. An open shift is rebuilt on a change unless its
// figures are being fetched again; with no shift open, or during the initial load, the built view
// is dropped. For example, a pull with a summary on screen leaves the cards untouched until the
// loading flag clears, and the change signalled then rebuilds them.
void CurrentShiftTab::refresh() {
  if (!provider_ || provider_->isDisposed()) return;
  const CashRegisterScreenProvider& state = *provider_;
  const bool open = state.currentRegister().has_value();
  const bool shown = !state.isLoading() && open;
  // A refresh under way keeps the figures on screen until its reply.
  const bool keep = state.isLoadingState() && state.summary() && columns_ != nullptr;
  if (shown && !keep) buildOpenView();
  // An error counts only while no register is open: a failed reload must not cover a shift that
  // can still be shown and closed.
  stack_->showFor(state.isLoading(), state.hasError() && !open, open);
  if (shown) return;
  // The open view is made again the next time it shows.
  if (columns_ != nullptr) {
    QWidget* old = openScroll_->takeWidget();
    if (old) old->deleteLater();
    // Both pointers led into the body just dropped. A null columns_ also switches `keep` off, so
    // the next open state is built even if it arrives while figures are loading.
    columns_ = nullptr;
    closeButton_ = nullptr;
  }
}

// ---------------------------------------------------------------------------

QString HistoryCard::_dateRange(const QDateTime& start, const QDateTime& end) {
  return cash_cards::dateRange(start, end);
}

// Works out the texts, colour and icon once, so that painting only draws them. The card is a
// snapshot: it keeps its own copy of the shift, which is also what a tap hands on.
HistoryCard::HistoryCard(const CashRegister& shift, QWidget* parent)
    : PaintedRow(kHeight, parent), shift_(shift) {
  setObjectName(QStringLiteral("_HistoryCard"));
  setCursor(Qt::PointingHandCursor);
  const cash_cards::Verdict verdict = cash_cards::verdict(shift.difference);
  result_ = verdict.result;
  color_ = toneColor(verdict.tone);
  glyph_ = cash_card_parts::iconName(verdict.icon);
  period_ = cash_cards::periodText(shift.openedAt, shift.closedAt);
  opener_ = cash_cards::userName(shift.openedBy);
  // A shift without a counted amount is shown as zero money, not as a blank.
  counted_ = cash_card_parts::money(shift.countedAmount.value_or(0.0));
  pill_ = verdict.text;
  countedLabel_ = Translations::tr("valor_contado");
  setProperty("result", int(result_));
  setAccessibleName(period_);
  // The whole card is its one action: Tab reaches it, Space or Enter opens
  // it as a tap does.
  connect(this, &PaintedRow::activated, this, [this](int) { Q_EMIT tapped(shift_); });
  refreshTargets();
}

QSize HistoryCard::sizeHint() const {
  return {360, kHeight};
}

// One target covers the whole card and carries the period as its text, so period_ has to be set
// before the targets are refreshed. That is why the constructor calls refreshTargets() last.
QList<PaintedRow::Target> HistoryCard::targets() const {
  return {Target{rect(), period_, true, {}}};
}

double HistoryCard::focusRadius(int) const {
  return 13;
}

// Draws with fixed distances from the top: badge, period and opener above the divider, counted
// cash and result below it. Only horizontal extents follow the width, so a change of kHeight does
// not move anything here but the outer box.
void HistoryCard::paintRow(QPainter& p, const State&) {
  p.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards on each side puts the one-pixel border fully inside the widget and on
  // whole pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(QColor::fromRgba(0xFFECECEC), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(box, 14, 14);
  QColor tint = color_;
  tint.setAlphaF(0.12);
  const QColor dark = toneColor(Tone::Dark);
  const QColor grey = toneColor(Tone::Grey);

  // The result's badge.
  const QRectF badge(16, 14, 40, 40);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(badge, 10, 10);
  // The verdict's kit icon, 24 in the 40 square.
  p.drawPixmap(QPointF(badge.center().x() - 12, badge.center().y() - 12),
               KitPainting::tintedIcon(glyph_, 24, color_, devicePixelRatioF()));

  // The period and the opener; the chevron at the end.
  const qreal textLeft = badge.right() + 12;
  // At the hinted width of 360 the text runs from 68 (16 + 40 + 12) to 324, 256 wide. The
  // chevron's box starts at 328, so a long period is cut with an ellipsis before reaching it.
  const qreal textRight = width() - 36;
  QFont bold = font();
  bold.setPixelSize(14);
  bold.setWeight(QFont::Bold);
  p.setFont(bold);
  p.setPen(dark);
  const QRectF periodBox(textLeft, 14, textRight - textLeft, 20);
  p.drawText(periodBox, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(bold).elidedText(period_, Qt::ElideRight, int(periodBox.width())));
  // Without an opener both the person icon and the name are left out; nothing else moves up to
  // fill the line.
  if (!opener_.isEmpty()) {
    paintKitIcon(p, KitIcon::Person, QRectF(textLeft, 38, 14, 14), grey);
    QFont small = font();
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(grey);
    const QRectF nameBox(textLeft + 18, 36, textRight - textLeft - 18, 18);
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(small).elidedText(opener_, Qt::ElideRight, int(nameBox.width())));
  }
  QFont chevron = font();
  chevron.setPixelSize(22);
  p.setFont(chevron);
  p.setPen(grey);
  p.drawText(QRectF(width() - 32, 14, 20, 40), Qt::AlignCenter, QStringLiteral("›"));

  // The divider, then the counted cash and the result's pill.
  p.setPen(QPen(QColor::fromRgba(0xFFE6E6E6), 1));
  // The half coordinate centres the one-pixel pen on a single row of pixels instead of spreading
  // it over two.
  p.drawLine(QPointF(16, 66.5), QPointF(width() - 16, 66.5));
  QFont caption = font();
  caption.setPixelSize(12);
  p.setFont(caption);
  p.setPen(grey);
  p.drawText(QRectF(16, 74, width() / 2.0, 16), Qt::AlignLeft | Qt::AlignVCenter, countedLabel_);
  QFont amount = font();
  amount.setPixelSize(15);
  amount.setWeight(QFont::Bold);
  p.setFont(amount);
  p.setPen(dark);
  p.drawText(QRectF(16, 92, width() / 2.0, 20), Qt::AlignLeft | Qt::AlignVCenter, counted_);
  QFont pillFont = font();
  pillFont.setPixelSize(12);
  pillFont.setWeight(QFont::Bold);
  const QFontMetrics pillMetrics(pillFont);
  // The pill is as wide as its text plus 20, but its left edge does not pass the card's middle: at
  // 360 the cap is 164, and 360 - 16 - 164 = 180. Eliding allows the pill's width less 12, so
  // uncapped text has 8 to spare and is shown whole.
  const qreal pillWidth =
      std::min<qreal>(pillMetrics.horizontalAdvance(pill_) + 20, width() / 2.0 - 16);
  const QRectF pill(width() - 16 - pillWidth, 80, pillWidth, 24);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(pill, 12, 12);
  p.setFont(pillFont);
  p.setPen(color_);
  p.drawText(pill, Qt::AlignCenter,
             pillMetrics.elidedText(pill_, Qt::ElideRight, int(pill.width() - 12)));
}

// Builds the list page and the empty page, then hands both to the ListPages that switches between
// them and the skeleton. Loading on scroll is attached to the list's own scroll bar.
HistoryTab::HistoryTab(CashRegisterScreenProvider* provider, Feedback* feedback, QWidget* parent)
    : QWidget(parent), provider_(provider), feedback_(feedback) {
  setObjectName(QStringLiteral("HistoryTab"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  scroll_ = cash_card_parts::paleScroll(this, true);
  scroll_->setObjectName(QStringLiteral("historyList"));
  auto* holder = new QWidget;
  auto* holderColumn = new QVBoxLayout(holder);
  holderColumn->setContentsMargins(20, 20, 20, 20);
  holderColumn->setSpacing(12);
  // A page goes under the last card without placing the others again.
  cardColumn_ = new RecordRowsColumn(12, holder);
  cardColumn_->setObjectName(QStringLiteral("historyCards"));
  holderColumn->addWidget(cardColumn_);
  // Sits under the card column rather than inside it, so that cards inserted later stay above the
  // loading row.
  loadingMore_ = new LoadingMore(false);
  loadingMore_->setContentsMargins(16, 16, 16, 16);
  holderColumn->addWidget(loadingMore_);
  holderColumn->addStretch(1);
  scroll_->setWidget(holder);
  new ScrollLoadMore(scroll_->verticalScrollBar(), provider,
                     holderAction(provider_.data(), &CashRegisterScreenProvider::loadHistory),
                     this);

  empty_ = new QWidget(this);
  empty_->setObjectName(QStringLiteral("historyEmpty"));
  auto* emptyColumn = new QVBoxLayout(empty_);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(registerIconDisc(KitIcon::History, toneColor(Tone::Grey), 84), 0,
                         Qt::AlignHCenter);
  QLabel* emptyText = cash_card_parts::text(Translations::tr("nenhum_historico_caixa"), 15, 500,
                                            toneColor(Tone::Grey));
  emptyText->setObjectName(QStringLiteral("emptyText"));
  emptyText->setAlignment(Qt::AlignCenter);
  emptyColumn->addWidget(emptyText);
  emptyColumn->addStretch(1);

  // The error page never shows: a failed history page alerts the reply's
  // errors and keeps the shifts already shown.
  ListPagesOptions pages;
  pages.skeleton = {6, true, false};
  pages.empty = empty_;
  pages.content = scroll_;
  stack_ = new ListPages(std::move(pages), this);
  layout->addWidget(stack_);

  connect(provider, &NotifierDefault::changed, this, &HistoryTab::refresh);
  refresh();
}

// Brings cards_ in line with the provider's history, keeping the rule that card N stands for shift
// N. Only ids are compared. With cards for 9 and 8, a history of 9, 8, 7 adds one card, while 10,
// 9, 8 fails at the first position and remakes all three. A history shorter than the cards, an
// empty one included, also clears them.
void HistoryTab::syncCards() {
  const QList<CashRegister>& history = provider_->history();
  // Pages add to the end: the cards already made stay. Anything else (a
  // closed shift at the head, a reload) makes them again.
  bool prefix = cards_.size() <= history.size();
  for (int at = 0; prefix && at < cards_.size(); ++at) {
    prefix = cards_[at]->shift().id == history[at].id;
  }
  if (!prefix) {
    // Deletion waits for the event loop, so the cards are hidden at once to keep them from
    // lingering on screen. Waiting also spares a card that is still handling its own signal.
    for (QWidget* card : cardColumn_->take(0, int(cardColumn_->rows().size()))) {
      card->hide();
      card->deleteLater();
    }
    cards_.clear();
  }
  QList<QWidget*> page;
  page.reserve(history.size() - cards_.size());
  // Starts after the cards that were kept, or at zero when they were just cleared, so the same
  // loop serves an added page and a full rebuild.
  for (int at = int(cards_.size()); at < history.size(); ++at) {
    auto* card = new HistoryCard(history[at]);
    connect(card, &HistoryCard::tapped, this, &HistoryTab::openDetail);
    cards_.append(card);
    page.append(card);
  }
  // The new cards go in with a single insert, after the rows already there.
  if (!page.isEmpty()) cardColumn_->insert(int(cardColumn_->rows().size()), page);
}

// While the history itself is loading the skeleton shows and the cards are left as they are.
// Loading a further page is a separate state: the list stays visible and only the row under it
// changes.
void HistoryTab::refresh() {
  if (!provider_ || provider_->isDisposed()) return;
  const CashRegisterScreenProvider& state = *provider_;
  if (state.isLoadingHistory()) {
    stack_->showPage(ListPage::loading);
    return;
  }
  syncCards();
  loadingMore_->setLoading(state.isLoadingMore());
  // The choice between list and empty page rests on cards_, so syncCards() has to run first.
  stack_->showFor(false, false, !cards_.isEmpty());
}

// Opens the detail route with the whole shift in the "register" argument, so the key and the
// stored type must match what that route reads. Without a feedback object there is no way to open
// a route, and a tap does nothing.
void HistoryTab::openDetail(const CashRegister& shift) {
  if (feedback_ == nullptr) return;
  QVariantMap arguments{{QStringLiteral("register"), QVariant::fromValue(shift)}};
  fireAndForget(
      feedback_->openRoute(QStringLiteral("/cash-flow/register/history/detail"), arguments));
}

// ---------------------------------------------------------------------------

CashRegisterScreen::CashRegisterScreen(CashRegisterScreenDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("CashRegisterScreen"));
  // Made before the buttons and tabs, because both tabs connect to it in their constructors and
  // the button callbacks use it.
  provider_ = new CashRegisterScreenProvider(deps_.api, deps_.feedback, this);

  print_ = registerBarButton(KitIcon::Print, "imprimir", nullptr, [this] { showPrintDialog(); });
  print_->setObjectName(QStringLiteral("printButton"));
  close_ = registerBarButton(KitIcon::Lock, "fechar_caixa", nullptr,
                             [this] { fireAndForget(provider_->closeRegisterFlow()); });
  close_->setObjectName(QStringLiteral("closeButton"));
  ToolbarAppOptions bar;
  bar.title = Translations::tr("caixa");
  bar.actions = {print_, close_};
  bar.deps = deps_.toolbar;
  const cash_card_parts::PalePage page = cash_card_parts::palePage(this, bar);
  QVBoxLayout* layout = page.column;
  toolbar_ = page.toolbar;

  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("cashBody"));
  // In a wider window the body stops growing at 1200 and the row around it centres it.
  body->setMaximumWidth(1200);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(0);
  tabs_ = new QTabBar(body);
  tabs_->setObjectName(QStringLiteral("cashTabs"));
  tabs_->setExpanding(true);
  tabs_->setDrawBase(false);
  tabs_->addTab(kitIcon(KitIcon::PointOfSale, toneColor(Tone::Dark), 20),
                Translations::tr("turno_atual"));
  tabs_->addTab(kitIcon(KitIcon::History, toneColor(Tone::Dark), 20),
                Translations::tr("historico_de_caixa"));
  tabs_->setStyleSheet(QStringLiteral(
      "QTabBar::tab { padding: 10px 18px; font-size: 14px; color: #555; border: none;"
      " border-bottom: 2px solid transparent; background: transparent; }"
      " QTabBar::tab:selected { color: #232323; font-weight: 700;"
      " border-bottom: 2px solid #232323; }"));
  column->addWidget(tabs_);
  pages_ = new QStackedWidget(body);
  current_ = new CurrentShiftTab(provider_, pages_);
  history_ = new HistoryTab(provider_, deps_.feedback, pages_);
  pages_->addWidget(current_);
  pages_->addWidget(history_);
  column->addWidget(pages_, 1);
  // Tabs and pages are tied by index alone: 0 is the current shift, 1 the history. The addTab()
  // and addWidget() calls must keep the same order, or a tab would show the other's page.
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  centre->addWidget(body, 1);
  layout->addLayout(centre, 1);

  // Comes last because refresh() uses both bar buttons, which must exist by then.
  holderLink_.follow(this, provider_, &CashRegisterScreen::refresh);
}

// The two buttons follow different facts: printing needs a summary, closing needs an open
// register. An open shift whose summary has not arrived can therefore be closed but not yet
// printed.
void CashRegisterScreen::refresh() {
  if (provider_->isDisposed()) return;
  print_->setVisible(provider_->summary().has_value());
  close_->setVisible(provider_->currentRegister().has_value());
}

// Prints the shift and figures as they stand at the press. The result is null when the summary or
// the session is absent, so a caller has to test it before use.
BottomSheetDialog* CashRegisterScreen::showPrintDialog() {
  return printCashRegisterReport(this, deps_.print, provider_->currentRegister(),
                                 provider_->summary());
}

}  // namespace zunaro
