/*
 * Lists cash deposits or withdrawals, and lets the user add one in a dialog or delete one from its
 * card. The two kinds share the same templates; the record type picks the texts, the minus sign,
 * the colour and the extra switch of the withdrawal form. State lives in the providers: their
 * notifications run the refresh() methods, which copy it into the widgets, while clicks go back as
 * provider calls. The list provider opens and closes the form through two callbacks that the
 * screen installs. Cards hold a copy of their record's facts and report only that a deletion was
 * asked for.
 */
#include "pages/cash_register/cash_movement_screens.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "provider/cash_movement_providers.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/row_tab_order.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro {
namespace {

using cash_cards::Tone;
using cash_cards::toneColor;

// What differs between the twins on screen.
struct MovementLook {
  // The strings are translation keys, not texts; they are resolved when a widget is built.
  const char* title;
  const char* emptyText;
  const char* emptyButton;
  const char* cardReason;
  const char* formTitle;
  const char* valueLabel;
  const char* reasonLabel;
  // Height in lines of the empty reason field: two for a deposit, one for a withdrawal. Both may
  // grow to three.
  int reasonMinLines;
};

// Record types other than CashWithdrawal get the deposit's look, so a third kind would need its
// own branch here. The tables are static, which keeps the returned reference valid for the whole
// run.
template <typename Record>
const MovementLook& lookOf() {
  static const MovementLook deposit{"entradas",          "nenhuma_entrada_de_saldo_informada",
                                    "nova_entrada",      "motivo_do_deposito",
                                    "nova_entrada",      "valor_da_entrada",
                                    "motivo_da_entrada", 2};
  static const MovementLook withdrawal{"retirada_de_caixa",  "nenhuma_retirada_de_caixa_informada",
                                       "nova_retirada",      "motivo_da_retirada",
                                       "nova_retirada",      "valor_da_retirada",
                                       "motivo_da_retirada", 1};
  return std::is_same_v<Record, CashWithdrawal> ? withdrawal : deposit;
}

constexpr int kPad = 14;
constexpr int kTopRow = 48;
// 14 + 48 + 12 puts the reason box 74 px from the top. sizeHint() and paintRow() both build on
// this value, so the painted parts and the card's height move together.
constexpr int kReasonTop = kPad + kTopRow + 12;
constexpr int kReasonHeight = 52;
constexpr int kPillHeight = 26;
// The delete button: its icon and the room around it.
constexpr int kDeleteIcon = 20;
// The clickable square is 32 px wide, 6 px more than the icon on each side.
constexpr int kDeleteSide = kDeleteIcon + 12;

}  // namespace

// ---------------------------------------------------------------- cards

CashMovementCardFacts CashMovementCardFacts::of(const CashDeposit& deposit) {
  // The two false values mark a deposit and say that nothing is taken from the fund.
  return {deposit.id, deposit.value, deposit.description, deposit.createdAt, false, false};
}

// Reducing both records to one set of facts is what lets a single card class paint either of them.
CashMovementCardFacts CashMovementCardFacts::of(const CashWithdrawal& withdrawal) {
  return {withdrawal.id, withdrawal.value,        withdrawal.description, withdrawal.createdAt,
          true,          withdrawal.removeCashier};
}

// The texts are prepared once here, so a repaint formats nothing. The argument has been moved from
// by the time the body runs; read facts_ instead.
CashMovementCard::CashMovementCard(CashMovementCardFacts facts, QWidget* parent)
    : PaintedRow(0, parent), facts_(std::move(facts)) {
  setObjectName(facts_.withdrawal ? QStringLiteral("CashWithDrawalCardList")
                                  : QStringLiteral("CashDepositCardList"));
  const QString money = CurrencyInputMask::formatDouble(facts_.value);
  // The sign is part of the text, so it is also measured with the amount and read out in the
  // accessible name.
  amount_ = facts_.withdrawal ? QStringLiteral("- ") + money : money;
  time_ = cash_cards::localMoment(facts_.createdAt);
  reason_ = facts_.description.isEmpty() ? QStringLiteral("—") : facts_.description;
  setAccessibleName(amount_ + QStringLiteral(", ") + reason_);
  // Must follow the setting of facts_, because the height depends on whether the pill is shown.
  setFixedHeight(sizeHint().height());
  // The delete button lights up under the pointer.
  setHoverFeedback(true);
  // Listeners may delete the card: nothing touches it after.
  connect(this, &PaintedRow::activated, this, [this](int) { Q_EMIT deleteRequested(); });
  refreshTargets();
}

QColor CashMovementCard::color() const {
  return facts_.withdrawal ? toneColor(Tone::Red) : toneColor(Tone::Green);
}

// Without the pill the height is 74 + 52 + 14 = 140; with it, 26 + 10 more, which makes 176.
// Changing the vertical layout in paintRow() means changing this sum too.
QSize CashMovementCard::sizeHint() const {
  const int pill = showsPill() ? kPillHeight + 10 : 0;
  return {420, kReasonTop + kReasonHeight + pill + kPad};
}

// Derived from the current width, so the button follows the right edge. On a card 420 px wide it
// starts at x = 374 and y = 22. Painting and hit testing share this rectangle and therefore can't
// drift apart.
QRect CashMovementCard::deleteRect() const {
  return {width() - kPad - kDeleteSide, kPad + (kTopRow - kDeleteSide) / 2, kDeleteSide,
          kDeleteSide};
}

// The delete button is the single target and so has index 0, the number paintRow() compares with
// the hovered and pressed state. A second target would also need the activated handler to look at
// its index.
QList<PaintedRow::Target> CashMovementCard::targets() const {
  const QString remove = Translations::tr("excluir");
  return {Target{deleteRect(), remove, true, remove}};
}

// Half the side makes the focus ring a circle, matching the round wash behind the bin.
double CashMovementCard::focusRadius(int) const {
  return kDeleteSide / 2.0;
}

// The hand cursor appears only over the button, since the rest of the card isn't clickable. The
// event still goes on to the base class, which has its own handling of pointer moves.
void CashMovementCard::mouseMoveEvent(QMouseEvent* event) {
  if (targetAt(event->position().toPoint()) >= 0) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
  PaintedRow::mouseMoveEvent(event);
}

// Paints from back to front: shadow, white card, stripe, border, then the contents. Positions are
// computed along the way, so the chip depends on the measured amount and the pill on the reason
// box.
void CashMovementCard::paintRow(QPainter& p, const State& state) {
  p.setRenderHint(QPainter::Antialiasing);
  const qreal ratio = devicePixelRatioF();
  const QColor tone = color();
  const QColor dark = toneColor(Tone::Dark);
  const QColor grey = toneColor(Tone::Grey);
  QColor tint = tone;
  tint.setAlphaF(0.12);

  // The raised card with the twin's stripe along its left edge.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
  // The box stops 2 px short of the bottom, which leaves room for the shadow drawn 1.5 px lower.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 18));
  p.drawRoundedRect(box.translated(0, 1.5), 12, 12);
  QPainterPath card;
  card.addRoundedRect(box, 12, 12);
  p.fillPath(card, Qt::white);
  // The clip cuts the straight stripe to the card's rounded corners. It is undone right after,
  // before the border is drawn, or half of the border's width would be cut off.
  p.save();
  p.setClipPath(card);
  // The gradient spans 10 px but the stripe covers only 5, so it fades from full colour to about
  // 0.8 opacity and never reaches 0.6.
  QLinearGradient stripe(box.topLeft(), box.topLeft() + QPointF(10, 0));
  stripe.setColorAt(0, tone);
  QColor faded = tone;
  faded.setAlphaF(0.6);
  stripe.setColorAt(1, faded);
  p.fillRect(QRectF(box.left(), box.top(), 5, box.height()), stripe);
  p.restore();
  p.setPen(QPen(QColor::fromRgba(0xFFECECEC), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(card);

  // The arrow badge, the amount under "valor".
  const QRectF badge(kPad + 6, kPad + 2, 44, 44);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawEllipse(badge);
  const QString arrow =
      facts_.withdrawal ? QStringLiteral("arrow_up") : QStringLiteral("arrow_down");
  // The empty source rectangle stands for the whole pixmap, here and for the other icons drawn
  // this way.
  p.drawPixmap(QRectF(badge.center() - QPointF(11, 11), QSizeF(22, 22)),
               KitPainting::tintedIcon(arrow, 22, tone, ratio), QRectF());
  const qreal textLeft = badge.right() + 12;
  QFont caption = font();
  caption.setPixelSize(12);
  p.setFont(caption);
  p.setPen(grey);
  p.drawText(QRectF(textLeft, kPad, 200, 16), Qt::AlignLeft | Qt::AlignVCenter,
             Translations::tr("valor"));
  QFont amount = font();
  amount.setPixelSize(20);
  amount.setWeight(QFont::Bold);
  p.setFont(amount);
  p.setPen(tone);
  // Measured with the same font that draws it; the chip's left limit below relies on this width.
  const qreal amountWidth = QFontMetrics(amount).horizontalAdvance(amount_);
  p.drawText(QRectF(textLeft, kPad + 18, amountWidth + 4, 28), Qt::AlignLeft | Qt::AlignVCenter,
             amount_);

  // The time chip before the delete button.
  QFont chipFont = font();
  chipFont.setPixelSize(12);
  // The extra 40 px hold the 28 px taken by the icon and its gaps, 8 px at the right end and 4 px
  // of slack.
  const qreal chipWidth = QFontMetrics(chipFont).horizontalAdvance(time_) + 40;
  const QRect remove = deleteRect();
  const qreal chipRight = remove.left() - 10;
  // The chip is anchored at its right end and gives way to a long amount. On a card 420 px wide
  // its right end is at 364 and the text starts at 76: an amount of 200 px moves the left end to
  // 288, which leaves 76 px and an elided time.
  const qreal chipLeft = std::max(textLeft + amountWidth + 12, chipRight - chipWidth);
  // At 40 px or less, at most 4 px would remain for the text, so the chip is left out altogether.
  // In the same 420 px card an amount of 240 px leaves 36 px and hides it.
  if (chipRight - chipLeft > 40) {
    const QRectF chip(chipLeft, kPad + 10, chipRight - chipLeft, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFFF1F2F4));
    p.drawRoundedRect(chip, 14, 14);
    p.drawPixmap(QRectF(chip.left() + 10, chip.center().y() - 7, 14, 14),
                 KitPainting::tintedIcon(QStringLiteral("timer"), 14, grey, ratio), QRectF());
    p.setFont(chipFont);
    p.setPen(grey);
    const QRectF chipText = chip.adjusted(28, 0, -8, 0);
    p.drawText(chipText, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(chipFont).elidedText(time_, Qt::ElideRight, int(chipText.width())));
  }

  // The reason in a light grey box.
  const QRectF reasonBox(kPad + 6, kReasonTop, width() - 2 * kPad - 6, kReasonHeight);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(0xFFF6F7F9));
  p.drawRoundedRect(reasonBox, 10, 10);
  p.drawPixmap(QRectF(reasonBox.left() + 10, reasonBox.top() + 8, 14, 14),
               KitPainting::tintedIcon(QStringLiteral("library_books"), 14, grey, ratio), QRectF());
  QFont label = font();
  label.setPixelSize(12);
  label.setWeight(QFont::DemiBold);
  p.setFont(label);
  p.setPen(grey);
  p.drawText(QRectF(reasonBox.left() + 30, reasonBox.top() + 6, reasonBox.width() - 40, 18),
             Qt::AlignLeft | Qt::AlignVCenter,
             Translations::tr(
                 QLatin1String(facts_.withdrawal ? "motivo_da_retirada" : "motivo_do_deposito")));
  QFont body = font();
  body.setPixelSize(14);
  p.setFont(body);
  p.setPen(dark);
  // The reason gets one line and is elided to fit, whatever its length; the complete text remains
  // in the accessible name.
  const QRectF reasonText(reasonBox.left() + 10, reasonBox.top() + 26, reasonBox.width() - 20, 20);
  p.drawText(reasonText, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(body).elidedText(reason_, Qt::ElideRight, int(reasonText.width())));

  // A withdrawal taken from the fund: the red outlined pill.
  if (showsPill()) {
    QFont pillFont = font();
    pillFont.setPixelSize(12);
    pillFont.setWeight(QFont::DemiBold);
    const QString text = Translations::tr("subtrai_do_caixa");
    const qreal pillWidth = QFontMetrics(pillFont).horizontalAdvance(text) + 40;
    // Starts 10 px under the reason box, at 136, and ends at 162; the bottom margin of 14 brings
    // that to the 176 of sizeHint().
    const QRectF pill(kPad + 6, reasonBox.bottom() + 10, pillWidth, kPillHeight);
    p.setPen(QPen(toneColor(Tone::Red), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pill, kPillHeight / 2.0, kPillHeight / 2.0);
    const QRectF minus(pill.left() + 9, pill.center().y() - 7, 14, 14);
    p.drawEllipse(minus);
    p.drawLine(QPointF(minus.left() + 3.5, minus.center().y()),
               QPointF(minus.right() - 3.5, minus.center().y()));
    p.setFont(pillFont);
    p.setPen(toneColor(Tone::Red));
    p.drawText(pill.adjusted(28, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  }

  // The delete button: the red bin on a light wash of red while pointed
  // at or pressed.
  const QColor red = toneColor(Tone::Red);
  // Pressed wins over hovered: the wash is stronger while the button is held down, even with the
  // pointer on it.
  if (state.hovered == 0 || state.pressed == 0) {
    QColor wash = red;
    wash.setAlphaF(state.pressed == 0 ? 0.22F : 0.12F);
    p.setPen(Qt::NoPen);
    p.setBrush(wash);
    p.drawEllipse(QRectF(remove));
  }
  const QPixmap bin = KitPainting::tintedIcon(QStringLiteral("delete"), kDeleteIcon, red, ratio);
  // The pixmap's size is in device pixels and the painter works in logical ones. At a ratio of 2,
  // a bin of 40 pixels counts as 20 and is centred 6 px inside the 32 px button.
  const QSizeF binSize = QSizeF(bin.size()) / bin.devicePixelRatio();
  p.drawPixmap(QPointF(remove.left() + (kDeleteSide - binSize.width()) / 2,
                       remove.top() + (kDeleteSide - binSize.height()) / 2),
               bin);
}

// ---------------------------------------------------------------- the form

// The form's frame: its title bar, the fields' own padded column and the
// pair edge to edge under it.
template <typename Record>
FormFrameOptions movementFrame(CashMovementRegisterWidgetProvider<Record>* provider,
                               std::function<void()> onCancel) {
  // Margins and spacing are zero because the fields bring their own padded column. savingFrame()
  // then completes these options from the provider.
  FormFrameOptions frame;
  frame.title = Translations::tr(QLatin1String(lookOf<Record>().formTitle));
  frame.margins = {0, 0, 0, 0};
  frame.spacing = 0;
  frame.onCancel = std::move(onCancel);
  return savingFrame(provider, std::move(frame));
}

// The cancel callback captures this before the base class exists, so it may be stored during
// construction but must not be called until later.
template <typename Record>
CashMovementRegisterWidget<Record>::CashMovementRegisterWidget(Provider* provider, QWidget* parent)
    : CashMovementRegisterView(movementFrame(provider, [this] { cancel(); }), parent),
      provider_(provider) {
  constexpr bool withdrawal = std::is_same_v<Record, CashWithdrawal>;
  const MovementLook& look = lookOf<Record>();
  setObjectName(withdrawal ? QStringLiteral("CashWithdrawalRegisterWidget")
                           : QStringLiteral("CashDepositRegisterWidget"));
  // Makes the form the provider's owner, so the caller must not delete it.
  provider_->setParent(this);
  auto* body = new QWidget(this);
  auto* fields = new QVBoxLayout(body);
  fields->setContentsMargins(20, 18, 20, 4);
  fields->setSpacing(8);
  fields->addWidget(
      cash_card_parts::text(Translations::tr(QLatin1String(look.valueLabel)), 14, 700));
  InputApp::Options value =
      cash_card_parts::moneyFieldOptions(&provider_->value().controller, &provider_->value().focus);
  // Submitting the amount moves on to the reason field and doesn't save.
  value.onSubmitted = [this](const QString&) { provider_->description().focus.requestFocus(); };
  value_ = new InputApp(value, body);
  value_->setObjectName(QStringLiteral("valueField"));
  fields->addWidget(value_);
  // Compiled in for withdrawals only. The deposit form has no switch, which is why refresh() tests
  // the pointer.
  if constexpr (withdrawal) {
    fields->addSpacing(6);
    fields->addWidget(cash_card_parts::text(Translations::tr("retirada_de_caixa"), 14, 700));
    SwitchAppOptions options;
    options.label = Translations::tr("confirmar_remocao_fundo_caixa");
    options.value = provider_->removeCashier();
    options.onChanged = [this](bool on) { provider_->setRemoveCashier(on); };
    switch_ = new SwitchApp(options, body);
    switch_->setObjectName(QStringLiteral("removeCashier"));
    fields->addWidget(switch_);
  }
  fields->addSpacing(6);
  fields->addWidget(
      cash_card_parts::text(Translations::tr(QLatin1String(look.reasonLabel)), 14, 700));
  InputApp::Options reason;
  reason.controller = &provider_->description().controller;
  reason.focusNode = &provider_->description().focus;
  reason.keyboardType = InputApp::KeyboardType::multiline;
  // Enter starts a new line in the reason instead of submitting it.
  reason.textInputAction = InputApp::TextInputAction::newline;
  reason.textCapitalization = InputApp::TextCapitalization::sentences;
  reason.minLines = look.reasonMinLines;
  reason.maxLines = 3;
  description_ = new InputApp(reason, body);
  description_->setObjectName(QStringLiteral("descriptionField"));
  fields->addWidget(description_);
  note_ = cash_card_parts::text(Translations::tr("lancamento_pode_ter_sido_registrado"), 13, 600,
                                toneColor(Tone::Orange));
  note_->setObjectName(QStringLiteral("uncertainNote"));
  note_->setWordWrap(true);
  // Hidden from the start; refresh() shows it once the provider reports that the entry may have
  // been recorded.
  note_->hide();
  fields->addWidget(note_);
  // The qualified call is needed because the local variable named body hides the frame's method of
  // that name.
  FormFrame::body()->addWidget(body);

  // Comes after all the fields, since refresh() uses both inputs and the note without a null
  // check.
  holderLink_.follow(this, provider_, &CashMovementRegisterWidget::refresh);
}

template <typename Record>
bool CashMovementRegisterWidget<Record>::isBusy() const {
  return provider_->isLoading();
}

// Copies the provider's state into the fields after each notification. It has to be cheap to
// repeat, so options and styles are set only when something differs.
template <typename Record>
void CashMovementRegisterWidget<Record>::refresh() {
  if (provider_->isDisposed()) return;
  InputApp::Options value = value_->options();
  // A missing error becomes an empty text, so an error that was cleared in the provider also
  // disappears from the field.
  value.error = provider_->value().error.value_or(QString());
  if (value.error != value_->options().error) value_->setOptions(value);
  InputApp::Options reason = description_->options();
  reason.error = provider_->description().error.value_or(QString());
  if (reason.error != description_->options().error) description_->setOptions(reason);
  if (switch_ != nullptr) switch_->setValue(provider_->removeCashier());
  // A lost reply: first "may have been recorded", then, once the list shows
  // the movement, "recorded" over a cleared form.
  const bool recorded = provider_->wasRecorded();
  const QString note = Translations::tr(QLatin1String(
      recorded ? "lancamento_registrado_resposta_perdida" : "lancamento_pode_ter_sido_registrado"));
  // The text alone decides whether the colour is set again, as the two always change together:
  // orange for uncertain, green for recorded.
  if (note_->text() != note) {
    note_->setText(note);
    note_->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 13px; font-weight: 600; }")
                             .arg(toneColor(recorded ? Tone::Green : Tone::Orange).name()));
  }
  // Visibility and wording come from different flags: this one shows the note, while wasRecorded()
  // only chooses what it says.
  note_->setVisible(provider_->mayHaveBeenRecorded());
  // Busy and inert while a save (or the read after a lost reply) runs.
  setBusy(provider_->isLoading());
}

// ---------------------------------------------------------------- the list

void CashMovementListView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The button lies outside the layouts, so each new size has to place it again.
  placeAddButton();
}

void CashMovementListView::placeAddButton() {
  // A resize can arrive before the constructor has made the button.
  if (add_ == nullptr) return;
  // The cast is unchecked: add_ must hold nothing but a KitFloatingButton, as the list screen's
  // constructor ensures.
  static_cast<KitFloatingButton*>(add_)->place();
}

// Builds all pages once and connects them to the provider, which is created here as a child of the
// screen. Loading, paging, adding and deleting are provider calls; their results come back through
// refresh().
template <typename Record>
CashMovementListScreen<Record>::CashMovementListScreen(CashRegisterScreenDeps deps, QWidget* parent)
    : CashMovementListView(parent), deps_(std::move(deps)) {
  const MovementLook& look = lookOf<Record>();
  setObjectName(std::is_same_v<Record, CashWithdrawal> ? QStringLiteral("CashWithdrawalListScreen")
                                                       : QStringLiteral("CashDepositListScreen"));
  provider_ = new Provider(deps_.api, deps_.feedback, this);

  ToolbarAppOptions bar;
  bar.title = Translations::tr(QLatin1String(look.title));
  bar.deps = deps_.toolbar;
  QVBoxLayout* layout = cash_card_parts::palePage(this, bar).column;

  auto* centre = new QHBoxLayout;
  scroll_ = cash_card_parts::paleScroll(this);
  scroll_->setObjectName(QStringLiteral("movementList"));
  auto* listBody = new QWidget;
  cardColumn_ = new QVBoxLayout(listBody);
  cardColumn_->setContentsMargins(20, 16, 20, 96);
  cardColumn_->setSpacing(12);
  loadingMore_ = new LoadingMore(false);
  // The loading row and the stretch must stay the last two items of the column, because
  // syncCards() inserts new cards just before them.
  cardColumn_->addWidget(loadingMore_);
  cardColumn_->addStretch(1);
  scroll_->setWidget(listBody);
  // Scrolling asks the provider for the next page, while pulling down makes it refresh the list.
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  pull_ = new PullToRefresh(scroll_, [this] { provider_->refresh(); });
  pull_->setParent(this);

  auto* emptyHolder = new QWidget(this);
  auto* emptyRow = new QHBoxLayout(emptyHolder);
  ErrorPageOptions emptyOptions;
  emptyOptions.message = Translations::tr(QLatin1String(look.emptyText));
  emptyOptions.buttonText = Translations::tr(QLatin1String(look.emptyButton));
  emptyOptions.buttonIcon = KitIcon::Add;
  emptyOptions.maxWidth = 500;
  emptyOptions.onPressed = [this] { provider_->newCashMovement(); };
  empty_ = new ErrorPage(emptyOptions, emptyHolder);
  empty_->setObjectName(QStringLiteral("emptyView"));
  // Equal stretches on both sides keep the message, at most 500 px wide, in the middle.
  emptyRow->addStretch(1);
  emptyRow->addWidget(empty_);
  emptyRow->addStretch(1);

  ListPagesOptions pages;
  pages.error = cash_card_parts::loadErrorOptions(
      // The page that failed, asked again: the paging is kept.
      [this] { fireAndForget(provider_->load()); });
  pages.empty = emptyHolder;
  pages.content = scroll_;
  stack_ = new ListPages(std::move(pages), this);
  stack_->setMaximumWidth(1100);
  centre->addWidget(stack_, 1);
  layout->addLayout(centre, 1);

  // Made after the list so that it lies above it: Qt stacks a later sibling over the earlier ones.
  // Its press takes the same path as the button of the empty page.
  auto* addButton = new KitFloatingButton([this] { provider_->newCashMovement(); }, QString(), this,
                                          QStringLiteral("+"));
  addButton->setObjectName(QStringLiteral("addButton"));
  add_ = addButton;

  provider_->setOpenForm(
      [this](CashMovementFormHooks<Record> hooks) { openForm(std::move(hooks)); });
  // Closes with Accepted, unlike a cancelled form, which is rejected. Without an open dialog the
  // call does nothing.
  provider_->setCloseForm([this] {
    if (dialog_) dialog_->done(QDialog::Accepted);
  });
  // The link comes last because refresh() touches the pages, the loading row and the add button.
  holderLink_.follow(this, provider_, &CashMovementListScreen::refresh);
}

// Gives the form its own provider, which carries the hooks from the list's provider. The form is a
// child of the dialog's card.
template <typename Record>
void CashMovementListScreen<Record>::openForm(CashMovementFormHooks<Record> hooks) {
  // One form at a time: a second request is ignored and its hooks are dropped.
  if (dialog_) return;
  auto* formProvider =
      new CashMovementRegisterWidgetProvider<Record>(deps_.api, deps_.feedback, std::move(hooks));
  page_parts::BackKeyDialog* dialog =
      page_parts::backKeyDialog(window(), QStringLiteral("cashMovementFormDialog"), 480, 560);
  auto* form = new CashMovementRegisterWidget<Record>(formProvider, dialog->card());
  connect(form, &CashMovementRegisterView::closeRequested, dialog,
          page_parts::rejectDialog(dialog));
  // Stored before the dialog is shown, so that the guard above and the close callback already see
  // it.
  dialog_ = dialog;
  // Esc goes through the form's cancel(), the same path as its cancel button, instead of rejecting
  // the dialog directly.
  page_parts::showBackKeyDialog(dialog, form, [form] { form->cancel(); });
}

// Brings the cards in line with the provider's items while reusing as many as it can, so that
// loading a further page doesn't rebuild those on screen.
template <typename Record>
void CashMovementListScreen<Record>::syncCards() {
  using Card = typename CashMovementTypes<Record>::Card;
  const QList<Record>& items = provider_->items();
  // A page appended adds its cards; any other change builds them again.
  bool prefix = cards_.size() <= items.size();
  // Only ids are compared, in order. Cards 1, 2, 3 against items 1, 2, 3, 4, 5 are kept and two
  // are added; against 2, 3 or 9, 1, 2, 3 they are all rebuilt.
  for (qsizetype i = 0; prefix && i < cards_.size(); ++i) {
    prefix = cards_.at(i)->facts().id == items.at(i).id;
  }
  if (!prefix) {
    // Deletion is deferred because this can run while a card is still handling its own signal.
    // Hiding the old cards keeps them out of sight until the event loop removes them.
    for (CashMovementCard* card : cards_) card->deleteLater();
    for (CashMovementCard* card : cards_) card->hide();
    cards_.clear();
  }
  // Zero after a rebuild, otherwise the number of cards kept; the Tab order step below starts from
  // it.
  const qsizetype first = cards_.size();
  for (qsizetype i = cards_.size(); i < items.size(); ++i) {
    auto* card = new Card(items.at(i));
    // The handler keeps the id, not the position or a reference, since the list may have changed
    // by the time of the click. It looks the record up again and does nothing if it has gone.
    const qint64 id = items.at(i).id;
    connect(card, &CashMovementCard::deleteRequested, this, [this, id] {
      const QList<Record>& now = provider_->items();
      for (qsizetype at = 0; at < now.size(); ++at) {
        if (now.at(at).id != id) continue;
        fireAndForget(provider_->confirmDelete(now.at(at), int(at)));
        return;
      }
    });
    // Two from the end is just before the loading row and the stretch: with three cards the column
    // counts 5 items and the next card goes in at 3.
    cardColumn_->insertWidget(cardColumn_->count() - 2, card);
    cards_.append(card);
  }
  // The new cards' delete buttons come after the cards before them in the
  // Tab order, not after the add button made before them.
  if (first < cards_.size()) {
    const QList<QWidget*> rows(cards_.cbegin(), cards_.cend());
    keepRowsKeyboardReachable(cardColumn_->parentWidget(), rows, int(first),
                              int(cards_.size() - first));
  }
}

// Copies the list provider's state to the screen after each notification.
template <typename Record>
void CashMovementListScreen<Record>::refresh() {
  if (provider_->isDisposed()) return;
  const Provider& state = *provider_;
  loadingMore_->setVisible(state.isLoadingMore());
  // While loading or after an error the existing cards are left alone. When they are synchronised,
  // it happens before the page switch below, so the list appears already filled.
  if (!state.isLoading() && !state.hasError()) syncCards();
  stack_->showFor(state.isLoading(), state.hasError(), !state.items().isEmpty());
  placeAddButton();
}

// The template bodies live in this source file, so other files can link only against the kinds
// instantiated here. A new record type needs its own pair of lines.
template class CashMovementRegisterWidget<CashDeposit>;
template class CashMovementRegisterWidget<CashWithdrawal>;
template class CashMovementListScreen<CashDeposit>;
template class CashMovementListScreen<CashWithdrawal>;

}  // namespace zunaro
