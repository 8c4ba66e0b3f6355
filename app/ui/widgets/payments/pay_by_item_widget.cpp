/*
 * Lets a user split an order by item: the left side lists what is still to pay, the right side
 * what has been picked, with the totals and the buttons. The provider holds the selection, the
 * quantities and the sums; the widgets pass taps and typed quantities to it and read every amount
 * back from it. Its changes come back through refresh, which syncs the item cards, rebuilds the
 * picked rows and rewrites the totals. The item cards are made once, in the constructor, while the
 * picked rows are made anew at each refresh. The static open puts the panel and a new provider in
 * a dialog.
 */
#include "widgets/payments/pay_by_item_widget.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toolbar_modal.h"
#include "utils/number_text.h"

namespace zunaro {

namespace {

// The form a number takes in the quantity field. ItemCard later compares the field's text with
// this same form, so filling and comparing must both go through here.
QString shareNumberText(double value) {
  return Convert::textForm(Json(value));
}

QString shareMoney(double value) {
  return CurrencyInputMask::formatDouble(value);
}

// `color` may name a brand colour ("@primary"): it follows every change of the brand.
QLabel* shareText(const QString& text, int size, int weight, const QString& color,
                  QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  KitTheme::setStyleSheet(
      label,
      QStringLiteral("color:%1;font-size:%2px;font-weight:%3;").arg(color).arg(size).arg(weight));
  return label;
}

QLabel* shareTwoLines(const QString& text, QWidget* parent) {
  QLabel* label = shareText(text, 15, 600, QStringLiteral("#232323"), parent);
  label->setWordWrap(true);
  // Caps the label at two lines; a longer name is clipped. With a line spacing of 20 the limit is
  // 20 * 2 + 4 = 44 pixels.
  label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
  return label;
}

// A titled white card of one side.
QWidget* shareSideCard(const QString& title, QVBoxLayout** body, QWidget* parent) {
  // The caller gets two layouts: the card's own column, through layout(), and `*body`, the column
  // inside the scroll area. Rows put in `*body` scroll, while widgets added to the card's column
  // stay fixed below them. `body` is written without a check, so it must point to a layout
  // pointer.
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("shareSideCard"));
  KitTheme::setStyleSheet(
      card, QStringLiteral(
                "#shareSideCard{background:#FFFFFF;border:1px solid #E4E4E4;border-radius:12px;}"
                "QScrollArea{background:transparent;}"
                "QCheckBox::indicator{width:16px;height:16px;border:1.5px solid #8A8F98;"
                "border-radius:4px;background:#FFFFFF;}"
                "QCheckBox::indicator:checked{background:@primary;border-color:@primary;}"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  column->addWidget(shareText(title, 17, 700, QStringLiteral("@primary"), card));
  auto* scroll = new QScrollArea(card);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Neither the viewport nor the host of the rows paints a background, so the white of the card
  // shows through.
  scroll->viewport()->setAutoFillBackground(false);
  auto* host = new QWidget(scroll);
  host->setObjectName(QStringLiteral("shareSideCardRows"));
  host->setStyleSheet(QStringLiteral("#shareSideCardRows{background:transparent;}"));
  *body = new QVBoxLayout(host);
  (*body)->setContentsMargins(0, 0, 4, 0);
  (*body)->setSpacing(8);
  scroll->setWidget(host);
  column->addWidget(scroll, 1);
  return card;
}

}  // namespace

namespace pay_by_item {

// One line still to pay: tick, name and unit price with options, the
// "restante" chip and, while selected, the quantity field and its amount.
class ItemCard : public QFrame {
 public:
  // Builds every control once, the quantity box included; sync then only shows, hides and fills
  // them. The card has its own copy of the item but asks the provider for the selection and the
  // quantity each time, through a plain pointer, so the provider must outlive the card.
  ItemCard(const OrderItem& item, PayByItemWidgetProvider* provider, QWidget* parent)
      : QFrame(parent), item_(item), provider_(provider) {
    setObjectName(QStringLiteral("item_%1").arg(item.id));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    auto* top = new QHBoxLayout();
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("itemCheck"));
    // The clicked signal comes from the user and not from setChecked, so correcting the tick here
    // or in sync cannot start another toggle. Qt has already flipped the box at this point;
    // putting it back matters when tap leaves the selection alone, as nothing else would then
    // correct the tick.
    connect(check_, &QCheckBox::clicked, this, [this](bool) {
      // The tick follows the holder, not the click.
      check_->setChecked(provider_->isItemSelected(item_.id));
      tap();
    });
    top->addWidget(check_, 0, Qt::AlignTop);
    top->addWidget(shareTwoLines(item.name, this), 1);
    top->addWidget(shareText(shareMoney(item.value + item.optionsExtraUnit()), 15, 600,
                             QStringLiteral("#232323"), this),
                   0, Qt::AlignTop);
    column->addLayout(top);
    remaining_ = shareText(QString(), 12, 600, QStringLiteral("#9A5B00"), this);
    remaining_->setObjectName(QStringLiteral("remainingChip"));
    // Appending works because the sheet set by shareText is a bare list of declarations that ends
    // in a semicolon.
    remaining_->setStyleSheet(
        remaining_->styleSheet() +
        QStringLiteral("background:#FFF1DC;border-radius:8px;padding:2px 8px;"));
    column->addWidget(remaining_, 0, Qt::AlignLeft);

    quantityBox_ = new QFrame(this);
    quantityBox_->setObjectName(QStringLiteral("quantityBox"));
    quantityBox_->setStyleSheet(
        QStringLiteral("#quantityBox{background:#F4F6FA;border-radius:8px;}"));
    auto* box = new QHBoxLayout(quantityBox_);
    box->setContentsMargins(10, 8, 10, 8);
    auto* left = new QVBoxLayout();
    left->addWidget(shareText(Translations::tr(QStringLiteral("quantidade")), 12, 500,
                              QStringLiteral("#5A5A5A"), quantityBox_));
    field_ = new QLineEdit(quantityBox_);
    field_->setObjectName(QStringLiteral("quantityField"));
    field_->setPlaceholderText(QStringLiteral("0.00"));
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->setMaximumWidth(140);
    field_->setStyleSheet(QStringLiteral(
        "QLineEdit{background:#FFFFFF;border:1px solid #D5D9E0;border-radius:6px;padding:4px "
        "8px;font-size:14px;}"));
    // Listens to textEdited rather than textChanged: the first is emitted for the user's edits
    // only, so text written by setFieldText does not come back as a new quantity.
    connect(field_, &QLineEdit::textEdited, this, &ItemCard::onEdited);
    left->addWidget(field_);
    box->addLayout(left);
    box->addStretch(1);
    auto* right = new QVBoxLayout();
    right->addWidget(shareText(Translations::tr(QStringLiteral("valor_total")), 12, 500,
                               QStringLiteral("#5A5A5A"), quantityBox_),
                     0, Qt::AlignRight);
    amount_ = shareText(QString(), 15, 700, QStringLiteral("@primary"), quantityBox_);
    amount_->setObjectName(QStringLiteral("selectedAmount"));
    right->addWidget(amount_, 0, Qt::AlignRight);
    box->addLayout(right);
    column->addWidget(quantityBox_);
    previousText_ = field_->text();
    // The first sync only copies the provider's state. `selected_` is still false here, so a
    // normal sync would take an item that is already selected for a new pick and overwrite its
    // quantity with the remainder.
    sync(true);
  }

  QLineEdit* field() const { return field_; }
  QLabel* remainingChip() const { return remaining_; }

  // The holder changed: what a rebuild with new data does.
  void sync(bool first = false) {
    // Works by comparing the provider's state with `selected_` and `quantity_`, the state seen at
    // the previous sync. Both are overwritten only at the end, after the comparisons that need the
    // old values.
    const bool selected = provider_->isItemSelected(item_.id);
    const double quantity = provider_->getSelectedQuantity(item_.id);
    check_->setChecked(selected);
    const double left = provider_->getActualRemaining(item_);
    remaining_->setText(Translations::tr(QStringLiteral("restante")) + QStringLiteral(": ") +
                        NumberText::decimal(left, 3));
    remaining_->setVisible(left > 0);
    quantityBox_->setVisible(selected);
    amount_->setText(shareMoney(PayByItemWidgetProvider::amountWithoutAddOns(item_, quantity)));
    if (first) {
      setFieldText(quantity > 0 ? shareNumberText(quantity) : QString());
    } else {
      // The quantity changed from outside the field. While the user is in it the text is left
      // alone; otherwise a half-typed "1." could be replaced with the number's own form.
      if (!typing_ && !field_->hasFocus() && quantity != quantity_) {
        setFieldText(quantity > 0 ? shareNumberText(quantity) : QString());
      }
      // Clears the field even when it has the focus, a case the refill above skips.
      if (selected_ && !selected) setFieldText(QString());
      // A new pick proposes the whole remainder: with 2 left, the field shows 2 now and the
      // provider is given 2 from the timer below.
      if (!selected_ && selected) {
        const double remainder = PayByItemWidgetProvider::remainderOf(item_);
        setFieldText(shareNumberText(remainder));
        QPointer<ItemCard> self(this);
        // Sync runs inside refresh, so changing the provider right here could start a second
        // refresh within the first. The zero timer waits until control is back in the event loop,
        // and the card may be gone by then, hence the guarded pointer.
        QTimer::singleShot(0, this, [self, remainder] {
          // Unless the user typed meanwhile.
          if (self && self->field_->text() == shareNumberText(remainder)) {
            self->provider_->updateItemQuantity(self->item_.id, remainder);
          }
        });
      }
    }
    selected_ = selected;
    quantity_ = quantity;
    update();
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Labels ignore mouse events and pass them up, so a click on the name or the price arrives
    // here too. Releasing outside the card cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The brand as it is now: a change of the brand shows at the next repaint.
    painter.setPen(
        QPen(selected_ ? KitTheme::brandPrimary() : QColor(0xFFE2E2E2), selected_ ? 1.5 : 1));
    painter.setBrush(selected_ ? KitTheme::brandPalette().l902 : QColor(Qt::white));
    // The inset of 0.75 is half of the widest pen, 1.5, which keeps the whole stroke inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
  }

 private:
  // Shared by the tick and the card's surface. A line with no remainder is not toggled; the rest
  // is up to the provider, whose change reaches the card through sync.
  void tap() {
    if (PayByItemWidgetProvider::remainderOf(item_) <= 0) return;
    provider_->toggleItem(item_);
  }

  // Every text written by code goes through here to keep `previousText_` equal to what is shown,
  // since onEdited falls back on it when it rejects a key.
  void setFieldText(const QString& text) {
    field_->setText(text);
    field_->setCursorPosition(int(text.size()));
    previousText_ = text;
  }

  // Takes each edit through the same steps: comma to dot, check against the pattern, conversion to
  // a number, update of the provider, then a look at the quantity the provider really kept.
  void onEdited(const QString& typed) {
    // An optional leading dot, digits, and at most two decimals: "12", ".5" and "1.25" match,
    // "1.257" does not. Being static, the pattern is compiled once for all cards.
    static const QRegularExpression allowed(QStringLiteral("^\\.?\\d*\\.?\\d{0,2}$"));
    QString text = typed;
    text.replace(u',', u'.');
    if (!text.isEmpty() && !allowed.match(text).hasMatch()) {
      // Undoes the key and steps the caret back over it. Typing 7 after "1.25" gives "1.257" with
      // the caret at 5; the text returns to "1.25" and the caret to 4. The limits keep it inside
      // the restored text.
      const int caret = qMax(0, field_->cursorPosition() - 1);
      field_->setText(previousText_);
      field_->setCursorPosition(qMin(caret, int(previousText_.size())));
      return;
    }
    // Only a comma can make the two differ, and a dot is just as long, so the caret's position
    // stays valid: "2,5" becomes "2.5". It has to be read before setText, which moves it to the
    // end.
    if (text != typed) {
      const int caret = field_->cursorPosition();
      field_->setText(text);
      field_->setCursorPosition(caret);
    }
    previousText_ = text;
    double quantity = 0;
    // An empty field or a lone dot counts as zero, and ".5" is read as "0.5".
    if (!text.isEmpty() && text != QLatin1String(".")) {
      bool ok = false;
      quantity = (text.startsWith(u'.') ? u'0' + text : text).toDouble(&ok);
      // Text such as ".." passes the pattern without being a number; the provider then keeps the
      // quantity it had.
      if (!ok) return;
    }
    // Raised around the update because the provider's change can lead straight back to sync, which
    // must not rewrite the text being typed.
    typing_ = true;
    provider_->updateItemQuantity(item_.id, quantity);
    typing_ = false;
    // A quantity above the remainder shows the remainder it became.
    const double stored = provider_->getSelectedQuantity(item_.id);
    // With 2 left, typing 5 makes `stored` 2 and the field is rewritten. When both are equal the
    // text stays exactly as typed, so "2." can still be continued.
    if (stored != quantity) setFieldText(shareNumberText(stored));
    // Remembered here so that the next sync does not take this edit for a change from outside.
    quantity_ = stored;
  }

  OrderItem item_;
  PayByItemWidgetProvider* provider_{};
  QCheckBox* check_{};
  QLabel* remaining_{};
  QFrame* quantityBox_{};
  QLineEdit* field_{};
  QLabel* amount_{};
  // The last accepted text, restored when an edit breaks the pattern.
  QString previousText_;
  // State of the last sync, kept to detect a change; paintEvent also picks the border and the fill
  // from it.
  bool selected_{};
  double quantity_{};
  bool typing_{};  // the holder's change comes from this field
};

}  // namespace pay_by_item

using pay_by_item::ItemCard;

// Builds the controls with their captions but without figures: the amounts, the visibility of the
// optional rows and the action of the confirm button are filled in by refresh.
PayByItemWidget::PayByItemWidget(PayByItemWidgetProvider* provider, OnConfirm onConfirm,
                                 bool hideServicePercentage, QWidget* parent)
    : HolderView(provider, "payByItemWidget", parent),
      onConfirm_(std::move(onConfirm)),
      hideServicePercentage_(hideServicePercentage) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarModalOptions bar;
  bar.title = Translations::tr(QStringLiteral("pagar_por_item"));
  column->addWidget(new ToolbarModal(bar, this));

  auto* sides = new QHBoxLayout();
  sides->setContentsMargins(16, 16, 16, 8);
  sides->setSpacing(16);
  QVBoxLayout* available = nullptr;
  QWidget* left =
      shareSideCard(Translations::tr(QStringLiteral("itens_disponiveis")), &available, this);
  QLabel* banner = shareText(Translations::tr(QStringLiteral("instrucoes_marcar_itens_quantidade")),
                             13, 500, QStringLiteral("@primary"), left);
  banner->setObjectName(QStringLiteral("payByItemBanner"));
  banner->setWordWrap(true);
  // On a light tone of the brand.
  KitTheme::setStyleSheet(banner, QStringLiteral("color:@primary;font-size:13px;font-weight:500;"
                                                 "background:@l902;border-radius:8px;"
                                                 "padding:8px 10px;"));

  available->addWidget(banner);
  // With nothing to pay, the loop below adds no card and this message takes their place. The items
  // are read only here, so the set of cards stays the same while the panel lives.
  if (provider_->items().isEmpty()) {
    QLabel* done = shareText(QStringLiteral("\u2714  ") +
                                 Translations::tr(QStringLiteral("todos_os_itens_ja_foram_pagos")),
                             15, 600, QStringLiteral("#1B7F3B"), left);
    done->setObjectName(QStringLiteral("allPaid"));
    done->setAlignment(Qt::AlignCenter);
    available->addWidget(done);
  }
  for (const OrderItem& item : provider_->items()) {
    auto* card = new ItemCard(item, provider_, left);
    // The item ids must be unique: a second insert under the same id would replace the first card
    // in the hash, and refresh would no longer reach it.
    cards_.insert(item.id, card);
    available->addWidget(card);
  }
  available->addStretch(1);
  sides->addWidget(left, 1);

  QVBoxLayout* selected = nullptr;
  QWidget* right =
      shareSideCard(Translations::tr(QStringLiteral("itens_selecionados")), &selected, this);
  selectedLayout_ = selected;
  selectedEmpty_ =
      shareText(QStringLiteral("\U0001F6D2  ") +
                    Translations::tr(QStringLiteral("instrucoes_selecao_itens_para_pagamento")),
                14, 500, QStringLiteral("#6A6A6A"), right);
  selectedEmpty_->setObjectName(QStringLiteral("noSelection"));
  static_cast<QLabel*>(selectedEmpty_)->setWordWrap(true);
  static_cast<QLabel*>(selectedEmpty_)->setAlignment(Qt::AlignCenter);
  // The empty text at index 0 and the stretch at the end are the two permanent entries of this
  // layout. rebuildSelected counts on both, so another fixed entry here would need a change there.
  selectedLayout_->addWidget(selectedEmpty_);
  selectedLayout_->addStretch(1);

  // The totals box under the selected rows.
  auto* totals = new QFrame(right);
  totals->setObjectName(QStringLiteral("totalsBox"));
  totals->setStyleSheet(QStringLiteral("#totalsBox{background:#F6F7F9;border-radius:10px;}"));
  auto* totalsColumn = new QVBoxLayout(totals);
  totalsColumn->setContentsMargins(14, 10, 14, 10);
  // Adds nothing to the layout itself: it returns the row's widget with its caption and hands the
  // figure's label out through `value`. A widget wraps each row so that refresh can hide caption
  // and figure together.
  auto row = [totals](const QString& label, QLabel** value, int size = 14,
                      const QString& color = QStringLiteral("#232323")) {
    auto* line = new QWidget(totals);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 2, 0, 2);
    QLabel* name = shareText(label, size, 500, color, line);
    layout->addWidget(name);
    layout->addStretch(1);
    *value = shareText(QString(), size, 700, color, line);
    layout->addWidget(*value);
    return std::make_pair(line, name);
  };
  totalsColumn->addWidget(
      row(Translations::tr(QStringLiteral("total_produtos")), &subtotal_).first);
  const QString percent = QStringLiteral(" (") +
                          NumberText::decimal(provider_->order().servicePercentage, 2) +
                          QStringLiteral("%)");
  serviceSwitch_ =
      new QCheckBox(Translations::tr(QStringLiteral("incluir_taxa_de_servico")) + percent, totals);
  serviceSwitch_->setObjectName(QStringLiteral("serviceSwitch"));
  // The switch writes straight to the provider, without a handler in the panel; refresh sets it
  // back from the provider with its signals blocked.
  connect(serviceSwitch_, &QCheckBox::toggled, provider_,
          &PayByItemWidgetProvider::setIncludeService);
  totalsColumn->addWidget(serviceSwitch_);
  auto service = row(Translations::tr(QStringLiteral("taxa_de_servico")) + percent, &service_);
  serviceRow_ = service.first;
  serviceLabel_ = service.second;
  totalsColumn->addWidget(serviceRow_);
  couvertRow_ = row(Translations::tr(QStringLiteral("couvert_artistico")), &couvert_).first;
  totalsColumn->addWidget(couvertRow_);
  auto* divider = new QFrame(totals);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background:#DADDE2;"));
  totalsColumn->addWidget(divider);
  totalsColumn->addWidget(
      row(Translations::tr(QStringLiteral("total")), &total_, 18, QStringLiteral("@primary"))
          .first);
  subtotal_->setObjectName(QStringLiteral("subtotalValue"));
  service_->setObjectName(QStringLiteral("serviceValue"));
  couvert_->setObjectName(QStringLiteral("couvertValue"));
  total_->setObjectName(QStringLiteral("totalValue"));
  // Goes into the card's own column, not into the scrolled body, so the totals stay in view
  // however many rows are selected. The cast relies on shareSideCard giving the card a
  // QVBoxLayout.
  static_cast<QVBoxLayout*>(right->layout())->addWidget(totals);

  // Confirm is set by refresh, which follows the selection.
  AlertButtons::Options pair;
  pair.confirmText = Translations::tr(QStringLiteral("confirmar"));
  pair.onCancel = [this] { Q_EMIT closeRequested(); };
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), right);
  cancel_ = buttons->cancelButton();
  cancel_->setObjectName(QStringLiteral("cancelPayByItem"));
  confirm_ = buttons->confirmButton();
  confirm_->setObjectName(QStringLiteral("confirmPayByItem"));
  static_cast<QVBoxLayout*>(right->layout())->addWidget(buttons);
  sides->addWidget(right, 1);
  column->addLayout(sides, 1);

  // Linked last because refresh uses the labels, the switch, the buttons and the cards created
  // above.
  holderLink_.follow(this, provider_.data(), &PayByItemWidget::refresh);
}

// Brings the whole panel in line with the provider. It may run any number of times, since each
// step sets a state rather than adding to the one before.
void PayByItemWidget::refresh() {
  for (ItemCard* card : std::as_const(cards_)) card->sync();
  rebuildSelected();
  const Order& order = provider_->order();
  subtotal_->setText(shareMoney(provider_->subtotal()));
  serviceSwitch_->setVisible(order.servicePercentage > 0 && !hideServicePercentage_);
  {
    // Without the blocker, setChecked would emit toggled and send the provider's own value back to
    // it as if the user had switched it.
    const QSignalBlocker quiet(serviceSwitch_);
    serviceSwitch_->setChecked(provider_->includeService());
  }
  const double service = provider_->serviceValue();
  serviceRow_->setVisible(service > 0 && !hideServicePercentage_);
  service_->setText(shareMoney(service));
  const double couvert = provider_->couvertValue();
  couvertRow_->setVisible(couvert > 0);
  couvert_->setText(shareMoney(couvert));
  total_->setText(shareMoney(provider_->totalValue()));

  // Starts from the button's present options so that only the action changes and the caption and
  // look are kept.
  ButtonApp::Options confirm = confirm_->options();
  if (provider_->hasSelection()) {
    QPointer<PayByItemWidget> self(this);
    // The data and the callback are copied to local variables before the close request: closing
    // may destroy the panel, and the callback has to run after it. The guarded pointer covers a
    // press that arrives once the panel is gone.
    confirm.onPressed = [self] {
      if (!self) return;
      const JsonObject data = self->provider_->getPaymentData();
      OnConfirm onConfirm = self->onConfirm_;
      Q_EMIT self->closeRequested();
      if (onConfirm) onConfirm(data);
    };
  } else {
    confirm.onPressed = nullptr;
  }
  confirm_->setOptions(confirm);
}

void PayByItemWidget::rebuildSelected() {
  // Everything between the empty text and the stretch is rebuilt.
  while (selectedLayout_->count() > 2) {
    // takeAt hands over the layout item but does not delete its widget, so each is released
    // separately. The widget goes through deleteLater because this can run from the click of the
    // remove button inside that very row.
    QLayoutItem* item = selectedLayout_->takeAt(1);
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  const QList<OrderItem>& lines = provider_->selectedItems();
  selectedEmpty_->setVisible(lines.isEmpty());
  QWidget* host = selectedEmpty_->parentWidget();
  // Rows go in after the empty text and before the stretch: two lines take indexes 1 and 2, and
  // the stretch moves to 3.
  int at = 1;
  for (const OrderItem& line : lines) {
    auto* card = new QFrame(host);
    card->setObjectName(QStringLiteral("selected_%1").arg(line.id));
    // The selector names this one frame. QLabel is a QFrame as well, so a bare QFrame rule would
    // draw the border around every text in the card too.
    card->setStyleSheet(QStringLiteral("QFrame#%1{background:#FFFFFF;border:1px solid "
                                       "#E2E2E2;border-radius:10px;}")
                            .arg(card->objectName()));
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(12, 8, 8, 8);
    auto* texts = new QVBoxLayout();
    texts->addWidget(shareTwoLines(line.name, card));
    const double quantity = provider_->getSelectedQuantity(line.id);
    texts->addWidget(shareText(Translations::tr(QStringLiteral("quantidade")) +
                                   QStringLiteral(": ") + NumberText::decimal(quantity, 3),
                               13, 500, QStringLiteral("#5A5A5A"), card));
    layout->addLayout(texts, 1);
    layout->addWidget(
        shareText(shareMoney(PayByItemWidgetProvider::amountWithoutAddOns(line, quantity)), 15, 700,
                  QStringLiteral("#232323"), card));
    KitIconButton::Options remove;
    remove.symbol = KitIcon::Close;
    remove.color = QColor(0xFFC62828);
    remove.tooltip = Translations::tr(QStringLiteral("remover"));
    QPointer<PayByItemWidgetProvider> holder(provider_);
    // The line is captured by value: removing it changes the selection that `line` refers to, and
    // the row itself is then rebuilt.
    remove.onPressed = [holder, line] {
      if (holder) holder->removeSelectedItem(line);
    };
    auto* button = new KitIconButton(remove, card);
    button->setObjectName(QStringLiteral("removeSelected"));
    layout->addWidget(button);
    selectedLayout_->insertWidget(at++, card);
  }
}

// Returns as soon as the dialog is shown; the outcome arrives through `onConfirm`. The dialog
// deletes itself when closed, so a caller that keeps the pointer must guard it. Without a
// `context` the dialog has no parent window.
KitDialog* PayByItemWidget::open(QWidget* context, const Order& order, bool hideService,
                                 OnConfirm onConfirm) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("payByItemDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QFrame* card = dialog->card();
  card->setFixedWidth(1200);
  // Both sides' rows scroll inside them in a short window; the totals and
  // the buttons stay under them.
  dialog->setPreferredCardHeight(732);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, 0, 0, 8);
  auto* panel = new PayByItemWidget(new PayByItemWidgetProvider(order), std::move(onConfirm),
                                    hideService, card);
  layout->addWidget(panel);
  // Cancelling and confirming both end in accept, so the dialog's result does not tell them apart;
  // only the callback does.
  connect(panel, &PayByItemWidget::closeRequested, dialog, &QDialog::accept);
  dialog->open();
  return dialog;
}

}  // namespace zunaro
