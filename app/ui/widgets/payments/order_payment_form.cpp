/*
 * Builds the side card in which a payment is entered and keeps it in step with an
 * OrderPaymentsWidgetProvider, which holds the state. The constructor makes the fixed widgets once
 * and gives them callbacks that write to the provider. refresh() goes the other way: it reads the
 * provider and sets texts, switch values and what is visible, so it has to run after construction
 * and after a change before the card shows it. The rows of items picked for payment are the one
 * part made anew, and only when their data differs from what was last drawn.
 */
#include "widgets/payments/order_payment_form.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcorosignal.h>

#include "provider/auth_provider.h"
#include "service/api/order_service.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_default_button.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "widgets/order_view/total_order_widget.h"
#include "widgets/payments/order_payments_look.h"
#include "widgets/payments/pay_by_item_widget.h"
#include "widgets/payments/payment_card_order_payd.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "widgets/payments/show_pix_widget.h"
#include "widgets/kit/holder_view.h"
#include "utils/number_text.h"
#include "utils/json.h"
#include "provider/order_payments_widget_provider.h"
#include "zunaro/payment_settings.h"

namespace zunaro {
namespace {

// Frame, icon and both texts of the prepaid box; its fill is the same colour at 0.06 opacity.
const QColor kOpwPrepaidGreen = QColor::fromRgba(0xFF2E7D32);

// The tappable method field: a grey box with the chosen method's name or
// the hint. A Tab stop like the fields around it; Enter or Space opens the
// picker as a tap does.
class OpwMethodField : public QWidget {
 public:
  // Hands the label back through text so that the form can change it later. The label is a child
  // of the field, so that pointer is good only as long as the field lives.
  OpwMethodField(QLabel** text, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("methodField"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(48);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    *text = kitTextLabel(QString(), 15, 500, kit::kText, this);
    (*text)->setObjectName(QStringLiteral("methodText"));
    // The stretch of 1 gives the label all the spare width and so keeps the arrow at the right
    // edge.
    row->addWidget(*text, 1);
    row->addWidget(opwIcon(QStringLiteral("arrow_down"), kOpwMuted, 18, this));
  }

 protected:
  // QWidget asks for a repaint itself when a widget with a focus policy gains or loses the focus,
  // so the ring comes and goes without focus handlers here.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    KitPainting::paintCard(painter, rect(), 12, kit::kFieldFill);
    if (hasFocus()) {
      // The keyboard's place: the kit's ring inside the edge.
      KitPainting::paintFocusRing(painter, QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 9);
    }
  }
  // Returning without the base call leaves the event accepted, so an Enter that opened the picker
  // does not travel on to the parents. A held key runs onTap_ once: its repeats, like other keys,
  // go to the base class.
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        !event->isAutoRepeat() && onTap_) {
      onTap_();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  // A tap counts on release, with the left button and inside the field, so sliding off before
  // letting go calls it off.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
      onTap_();
    }
  }

 private:
  // May be empty: both handlers test it before the call.
  std::function<void()> onTap_;
};

// A titled on/off row: the title above the switch and its description.
QWidget* opwSwitchRow(const char* title, const char* label, const QString& name,
                      std::function<void(bool)> onChanged, SwitchApp** made, QWidget* parent) {
  // title and label are keys looked up through opwText, not display text, and name goes to the
  // switch, not to the row. The row owns the switch handed back through made.
  auto* row = new QWidget(parent);
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(kitTextLabel(opwText(title), 14, 600, kit::kText, row));
  SwitchAppOptions options;
  options.label = opwText(label);
  options.onChanged = std::move(onChanged);
  *made = new SwitchApp(options, row);
  (*made)->setObjectName(name);
  column->addWidget(*made);
  return row;
}

}  // namespace

// Needs a live provider, since its controllers, focus nodes and session are read right here.
// parent becomes the parent of the card, which is kept in card_. Sections A to D go into the
// card's content in the order they are shown.
OrderPaymentForm::OrderPaymentForm(OrderPaymentsWidgetProvider* provider, QWidget* parent)
    : provider_(provider) {
  const KitTheme& theme = KitTheme::current();
  // The callbacks capture this guarded pointer instead of the form or a raw provider pointer. It
  // turns null when the provider is destroyed, and a widget that is still alive then does nothing.
  QPointer<OrderPaymentsWidgetProvider> holder = provider_;
  QHBoxLayout* header{};
  QVBoxLayout* content{};
  QWidget* card = opwSideCard(QStringLiteral("paymentForm"), QStringLiteral("payments"),
                              opwText("informar_pagamentos"), &header, &content, parent);
  card_ = card;
  ButtonApp::Options byItem;
  byItem.text = opwText("pagar_por_item");
  byItem.color = kit::withAlpha(theme.primary, 0.1);
  byItem.textColor = theme.primary;
  byItem.height = 36;
  byItem.icon = opwTintedIcon(QStringLiteral("receipt"), theme.primary);
  byItem.iconSize = 18;
  byItem.padding = QMargins(12, 0, 12, 0);
  byItem.onPressed = holderAction(provider_.data(), &OrderPaymentsWidgetProvider::showPayByItem);
  payByItem_ = new ButtonApp(byItem, card);
  payByItem_->setObjectName(QStringLiteral("payByItemButton"));
  payByItem_->setToolTip(opwText("pagar_por_item"));
  header->addWidget(payByItem_);

  // A. The payment being entered.
  partA_ = new QWidget(card);
  partA_->setObjectName(QStringLiteral("partA"));
  auto* a = new QVBoxLayout(partA_);
  a->setContentsMargins(0, 0, 0, 0);
  a->setSpacing(12);
  methodField_ = new OpwMethodField(
      &methodText_,
      [holder] {
        if (!holder) return;
        // The check comes first, and a false result ends the tap before the picker is asked for.
        // The credit and cleaning switches below are held back by the same check.
        if (holder->ensureCanPayOrClose()) holder->selectMethodType();
      },
      partA_);
  a->addWidget(opwCaptioned(opwText("forma_de_pagamento"), methodField_, partA_));

  prepaid_ = opwFramed(QStringLiteral("prepaidBox"), kOpwPrepaidGreen,
                       kit::withAlpha(kOpwPrepaidGreen, 0.06), partA_);
  auto* prepaidRow = new QHBoxLayout(prepaid_);
  prepaidRow->setContentsMargins(12, 8, 12, 8);
  prepaidRow->addWidget(opwIcon(QStringLiteral("wallet"), kOpwPrepaidGreen, 20, prepaid_));
  prepaidRow->addWidget(
      kitTextLabel(opwText("saldo_pre_pago"), 14, 600, kOpwPrepaidGreen, prepaid_), 1);
  prepaidFigure_ = kitTextLabel(QString(), 15, 700, kOpwPrepaidGreen, prepaid_);
  prepaidFigure_->setObjectName(QStringLiteral("prepaidFigure"));
  prepaidRow->addWidget(prepaidFigure_);
  a->addWidget(prepaid_);

  auto* valueRow = new QHBoxLayout;
  valueRow->setSpacing(12);
  InputApp::Options value;
  // The controller and focus node belong to the provider and the input gets only their addresses.
  // That is why there is no callback for typed text here and refresh() does not write the amount.
  value.controller = &provider_->valueController();
  value.focusNode = &provider_->valueFocusNode();
  value.keyboardType = InputApp::KeyboardType::number;
  value.textInputAction = InputApp::TextInputAction::next;
  // The translated hint marks the place of the currency symbol with #: "# 0" with the symbol $
  // would read "$ 0".
  value.hint = opwText("placeholder_valor")
                   .replace(QLatin1Char('#'), CurrencyInputMask::getCurrencySymbol());
  // Shared, so that copies of the options, such as the one refresh() takes and sets back, go on
  // using the same mask object.
  auto mask = std::make_shared<CurrencyInputMask>();
  // Each text goes to the mask with its own length as the position, the end of the text: "12"
  // becoming "123" is passed with 2 and 3. Only the text of the result is used.
  value.inputFormatters.append([mask](const QString& before, const QString& after) {
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  });
  value.onEditingComplete = [holder] {
    if (holder) holder->valueFocusNode().nextFocus();
  };
  value_ = new InputApp(value, partA_);
  value_->setObjectName(QStringLiteral("valueInput"));
  // Both columns are aligned to the top, so their captions stay level when one column is taller.
  // The input takes the spare width and the tax box only what it needs.
  valueRow->addWidget(opwCaptioned(opwText("valor_do_pagamento"), value_, partA_), 1, Qt::AlignTop);
  taxBox_ = new QWidget(partA_);
  taxBox_->setObjectName(QStringLiteral("taxBox"));
  auto* taxColumn = new QVBoxLayout(taxBox_);
  taxColumn->setContentsMargins(0, 0, 0, 0);
  taxColumn->setSpacing(6);
  taxColumn->addWidget(kitTextLabel(opwText("valor_da_taxa"), 14, 600, kit::kText, taxBox_));
  taxFigure_ = kitTextLabel(QString(), 17, 700, kit::kText, taxBox_);
  taxFigure_->setObjectName(QStringLiteral("taxFigure"));
  taxFigure_->setMinimumHeight(48);
  taxColumn->addWidget(taxFigure_);
  valueRow->addWidget(taxBox_, 0, Qt::AlignTop);
  a->addLayout(valueRow);

  noTaxRow_ = opwSwitchRow(
      "desconsiderarTaxa", "descricaoDesconsiderarTaxa", QStringLiteral("noTaxSwitch"),
      [holder](bool on) {
        if (holder) holder->setNoTax(on);
      },
      &noTax_, partA_);
  a->addWidget(noTaxRow_);

  withIncrease_ = kitTextLabel(QString(), 15, 700, theme.primary, partA_);
  withIncrease_->setObjectName(QStringLiteral("withIncrease"));
  a->addWidget(withIncrease_);

  selectedItems_ = opwFramed(QStringLiteral("selectedItemsBox"), QColor::fromRgba(0xFFD6D6D6),
                             QColor::fromRgba(0xFFFAFAFA), partA_);
  auto* itemsColumn = new QVBoxLayout(selectedItems_);
  itemsColumn->setContentsMargins(12, 10, 12, 10);
  itemsColumn->setSpacing(6);
  auto* itemsHeader = new QHBoxLayout;
  itemsHeader->addWidget(opwIcon(QStringLiteral("receipt"), theme.primary, 18, selectedItems_));
  itemsHeader->addWidget(
      kitTextLabel(opwText("itens_selecionados"), 14, 700, kit::kText, selectedItems_), 1);
  KitFlatButton::Look clearLook;
  clearLook.fill = Qt::transparent;
  clearLook.foreground = theme.error;
  clearLook.height = 30;
  clearLook.textSize = 13;
  clearLook.icon = KitIcon::Close;
  clearLook.iconSize = 16;
  clearLook.iconFirst = true;
  auto* clear = new KitFlatButton(opwText("limpar_selecao"), clearLook, selectedItems_);
  clear->setObjectName(QStringLiteral("clearSelection"));
  // The button is also the context of the connection, which therefore ends with it.
  QObject::connect(
      clear, &QAbstractButton::clicked, clear,
      holderAction(provider_.data(), &OrderPaymentsWidgetProvider::clearSelectedItems));
  itemsHeader->addWidget(clear);
  itemsColumn->addLayout(itemsHeader);
  itemsColumn->addWidget(new AppDivider(selectedItems_));
  // The item rows have a layout of their own, so rebuildSelectedItems() can empty it without
  // touching the header and the divider above.
  selectedRows_ = new QVBoxLayout;
  selectedRows_->setSpacing(4);
  itemsColumn->addLayout(selectedRows_);
  a->addWidget(selectedItems_);

  InputApp::Options observations;
  observations.controller = &provider_->observationsController();
  observations.focusNode = &provider_->observationsFocusNode();
  observations.hint = opwText("observacoes_do_pagamento");
  observations.textInputAction = InputApp::TextInputAction::done;
  // The submitted text is ignored because the provider's controller already holds it; all that is
  // left is to give up the focus.
  observations.onSubmitted = [holder](const QString&) {
    if (holder) holder->observationsFocusNode().unfocus();
  };
  observations_ = new InputApp(observations, partA_);
  observations_->setObjectName(QStringLiteral("observationsInput"));
  a->addWidget(opwCaptioned(opwText("observacoes"), observations_, partA_));
  content->addWidget(partA_);

  // B. Credit sale.
  creditRow_ = opwSwitchRow(
      "fechar_como_fiado", "descricao_venda_fiado", QStringLiteral("creditSwitch"),
      [holder](bool on) {
        if (holder && holder->ensureCanPayOrClose()) holder->setIsCreditMode(on);
      },
      &credit_, card);
  content->addWidget(creditRow_);

  // C. Table cleaning.
  cleaningRow_ = opwSwitchRow(
      "limpeza_da_mesa", "solicitar_limpeza_mesa_apos_fechamento", QStringLiteral("cleaningSwitch"),
      [holder](bool on) {
        if (holder && holder->ensureCanPayOrClose()) holder->setNeedsCleaning(on);
      },
      &cleaning_, card);
  content->addWidget(cleaningRow_);

  // D. Close date.
  RetroactiveDatePickerField::Options date;
  date.label = opwText("data_do_fechamento");
  date.description = opwText("data_do_fechamento_descricao");
  // The session's values below are read once, here. refresh() later updates only the date, so a
  // changed permission or setting does not reach a field already made.
  date.value = provider_->retroactiveCloseDate();
  date.mayLaunchRetroactive = provider_->session().launchRetroactiveOrder;
  date.hideRetroactiveFields = provider_->session().hideRetroactiveFields;
  date.feedback = provider_->session().feedback;
  date.clock = provider_->session().clock;
  date.onChanged = [holder](QDateTime picked) {
    if (holder) holder->setRetroactiveCloseDate(picked);
  };
  closeDate_ = new RetroactiveDatePickerField(date, card);
  closeDate_->setObjectName(QStringLiteral("closeDateField"));
  content->addWidget(closeDate_);

  // E. Buttons, which the dialog's bottom bar takes.
  twoButtons_ = new QWidget(card);
  auto* buttons = new QHBoxLayout(twoButtons_);
  buttons->setContentsMargins(0, 4, 0, 0);
  buttons->setSpacing(12);
  // The three buttons start with empty options and refresh() leaves them alone, so neither it nor
  // the constructor gives them a text or an action.
  closeOrder_ = new ButtonApp(ButtonApp::Options{}, twoButtons_);
  closeOrder_->setObjectName(QStringLiteral("closeOrderButton"));
  insert_ = new ButtonApp(ButtonApp::Options{}, twoButtons_);
  insert_->setObjectName(QStringLiteral("insertButton"));
  markDefaultButton(insert_);
  // Equal stretch shares the width evenly: 300 px less the gap of 12 leaves 144 for each, if their
  // minimum sizes allow.
  buttons->addWidget(closeOrder_, 1);
  buttons->addWidget(insert_, 1);
  creditClose_ = new ButtonApp(ButtonApp::Options{}, card);
  creditClose_->setObjectName(QStringLiteral("creditCloseButton"));
}

// Copies the provider's whole state to the widgets, so it can be called after a change of any kind
// and repeated at will. Once the provider is gone it returns at once and the card keeps what it
// last showed.
void OrderPaymentForm::refresh() {
  if (!provider_) return;
  OrderPaymentsWidgetProvider& p = *provider_;
  const Order& order = p.order();
  const std::optional<PaymentMethod>& method = p.selectedPaymentMethod();

  payByItem_->setVisible(order.canPayOrClose());
  // Credit mode replaces the entry of a payment, so the whole of part A is hidden while it is on.
  partA_->setVisible(!p.isCreditMode());
  methodText_->setText(method ? method->name : opwText("toque_para_selecionar"));
  // Set on each refresh in both directions, since the field can go from the prompt in the hint
  // colour to a method's name in the text colour and back.
  QPalette palette = methodText_->palette();
  palette.setColor(QPalette::WindowText, method ? kit::kText : kit::kHint);
  methodText_->setPalette(palette);
  prepaid_->setVisible(p.isPayingWithPrepaid());
  prepaidFigure_->setText(CurrencyInputMask::formatDouble(p.clientPrepaidBalance()));
  // False without a method as well as for an increase of 0; either hides the tax box and the
  // switch that waives the tax.
  const bool hasIncrease = method && method->increase > 0;
  taxBox_->setVisible(hasIncrease && !p.noTax());
  taxFigure_->setText(CurrencyInputMask::formatDouble(p.increaseValue()));
  // Takes the current options, changes only the error and sets them back. Building new ones would
  // lose the controller, the focus node, the hint and the mask given in the constructor.
  InputApp::Options value = value_->options();
  value.error = p.valueError();
  value_->setOptions(std::move(value));
  // Does not depend on noTax(), unlike the tax box: with the tax waived the switch must stay in
  // view to be turned off again.
  noTaxRow_->setVisible(hasIncrease);
  noTax_->setValue(p.noTax());
  // Goes by the computed amount, not by hasIncrease. With a method whose increase is 3 and an
  // increaseValue() of 0, the tax box is shown with a zero figure but this line stays hidden. A
  // method with taxForAccounting hides it too.
  withIncrease_->setVisible(p.increaseValue() > 0 && !(method && method->taxForAccounting) &&
                            !p.noTax());
  withIncrease_->setText(
      opwText("valor_com_acrescimo")
          .replace(u'#', CurrencyInputMask::formatDouble(p.valueWithIncrease())));
  rebuildSelectedItems();
  selectedItems_->setVisible(p.hasSelectedItems());

  // Needs a client on the order, a client who may buy on credit and a session that allows such
  // sales. The client is tested first because it may be absent. Hiding the row leaves the
  // provider's credit mode as it is.
  const bool mayCredit = order.client && order.client->allowCredit && p.session().allowCreditSales;
  creditRow_->setVisible(mayCredit);
  credit_->setValue(p.isCreditMode());
  cleaningRow_->setVisible(order.orderType == OrderTypeEnum::table);
  cleaning_->setValue(p.needsCleaning());
  closeDate_->setValue(p.retroactiveCloseDate());
}

// Uses the data's JSON text as a key: if it equals the one last drawn, the rows stay, so a refresh
// for another reason does not destroy and remake them. Anything new that a row shows from outside
// this data must become part of the key, or the rows will go stale.
void OrderPaymentForm::rebuildSelectedItems() {
  const auto& data = provider_->payByItemData();
  const QString shown = data ? writeJsonString(Json(*data)) : QString();
  if (shown == itemsShown_) return;
  // Stored before the early returns below, so data that yields no rows also counts as drawn and is
  // not worked through again.
  itemsShown_ = shown;
  // takeAt() passes ownership to the caller. The labels are children of selectedItems_, not of
  // their row's layout, so deleting the layout alone would leave them on screen; each is deleted
  // first, then its item.
  while (QLayoutItem* item = selectedRows_->takeAt(0)) {
    if (QLayout* row = item->layout()) {
      while (QLayoutItem* part = row->takeAt(0)) {
        delete part->widget();
        delete part;
      }
    }
    // Null for a row, whose item is the layout itself, and deleting null does nothing. The next
    // line then deletes the row's layout.
    delete item->widget();
    delete item;
  }
  // Has to come before data is dereferenced below, which relies on hasSelectedItems() being true
  // only when there is data. at() throws if the "items" key is absent, while a value that is not
  // an array just gives no rows.
  if (!provider_->hasSelectedItems()) return;
  const Json& items = data->at("items");
  if (!items.is_array()) return;
  for (const Json& entry : items.as_array()) {
    // An entry that is not an object is passed over and the others still get their rows.
    if (!entry.is_object()) continue;
    const JsonObject& map = entry.as_object();
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // Null when the key is absent, which gives "0x". A number is formatted as a decimal, and any
    // other kind of value, such as a string, is shown in its text form; the x is added in all
    // three cases.
    const auto* quantity = map.if_contains("quantity");
    auto* chip = kitTextLabel(
        (!quantity               ? QStringLiteral("0")
         : quantity->is_number() ? NumberText::decimal(Convert::toDoubleOrZero(*quantity), 3)
                                 : Convert::textForm(*quantity)) +
            QStringLiteral("x"),
        12, 700, KitTheme::current().primary, selectedItems_);
    KitTheme::setStyleSheet(
        chip, QStringLiteral("color: @primary; background: @primary/31; border-radius: 6px;"
                             " padding: 2px 6px;"));
    row->addWidget(chip);
    const auto* name = map.if_contains("name");
    auto* nameLabel = kitTextLabel(name ? Convert::textForm(*name) : QString(), 13, 500, kit::kText,
                                   selectedItems_);
    // Ignoring the label's own width keeps a long name from widening the card: it gets what the
    // chip and the amount leave over, and is cut off there.
    nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(nameLabel, 1);
    // A missing value is shown as a zero amount, so the row still has its third column.
    const auto* value = map.if_contains("value");
    row->addWidget(
        kitTextLabel(CurrencyInputMask::formatDouble(value ? Convert::toDoubleOrZero(*value) : 0.0),
                     13, 600, kit::kText, selectedItems_));
    selectedRows_->addLayout(row);
  }
}

}  // namespace zunaro
