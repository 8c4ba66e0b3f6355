/*
 * Lets the user choose a product's options, with the provider holding the choice and the widget
 * only drawing it. A tap on a row or control calls the provider, whose changed signal queues a
 * rebuild that throws the group cards away and makes them again from its state. Since no control
 * outlives a rebuild, rebuild() also carries the keyboard focus across by object name and repairs
 * the tab order. The object names of rows and controls are therefore part of how this works.
 * Confirming goes to the provider, while cancelling is only signalled to whoever shows the widget.
 */
#include "widgets/products/order_item_options_select_widget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_radio.h"
#include "widgets/kit/kit_scroll_area.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

// An option row that reports a tap on itself.
class OptionRow : public QWidget {
 public:
  // An empty onTap makes a plain row with no hand cursor and no reaction to clicks, as the
  // quantity groups use it.
  OptionRow(std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Counts on release and only inside the row, so a press dragged off it before letting go chooses
  // nothing. The labels pass their mouse events up, so a click on the option's name lands here
  // too.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onTap_ &&
        rect().contains(event->position().toPoint())) {
      onTap_();
    }
  }

 private:
  std::function<void()> onTap_;
};

// The amount is always written with two decimals before formatting, so 2.5 goes in as "2.50".
QString surchargeText(double extra) {
  return QStringLiteral("+") + CurrencyInputMask::format(QString::number(extra, 'f', 2));
}

}  // namespace

OrderItemOptionsSelectWidget::OrderItemOptionsSelectWidget(OrderItemOptionsSelectProvider* provider,
                                                           QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("orderItemOptionsSelectWidget"));
  // The provider now dies with the widget, which is what lets the lambdas here and in the rows
  // hold it as a plain pointer. It must not be null.
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 12);
  column->setSpacing(10);
  // The groups ask for all their height and give way when the window is
  // short, under the dialog's title and over the buttons it pins.
  auto* scroll = new KitScrollArea(this);
  scroll->setObjectName(QStringLiteral("optionGroupsScroll"));
  auto* host = new QWidget(scroll);
  groupsLayout_ = new QVBoxLayout(host);
  groupsLayout_->setContentsMargins(0, 0, 0, 0);
  groupsLayout_->setSpacing(12);
  scroll->setWidget(host);
  column->addWidget(scroll, 1);
  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("optionsTotal"));
  total_->setAlignment(Qt::AlignRight);
  total_->setFont(kit::font(15, 700));
  column->addWidget(total_);
  AlertButtons::Options buttons;
  buttons.confirmText = Translations::tr(QStringLiteral("adicionar"));
  // The provider is told directly; closing after a cancel is left to whoever listens to
  // cancelRequested().
  buttons.onConfirm = [this] { provider_->confirm(); };
  buttons.onCancel = [this] { Q_EMIT cancelRequested(); };
  auto* row = new AlertButtons(buttons, this);
  row->setObjectName(QStringLiteral("optionsButtons"));
  cancel_ = row->cancelButton();
  confirm_ = row->confirmButton();
  // Either button may be absent, here and again where rebuild() sets the tab order.
  if (confirm_) confirm_->setObjectName(QStringLiteral("optionsConfirm"));
  if (cancel_) cancel_->setObjectName(QStringLiteral("optionsCancel"));
  column->addWidget(row);
  connect(provider_, &NotifierDefault::changed, this, &OrderItemOptionsSelectWidget::refresh);
  holderLink_.own(provider_);
  // Called directly so the groups are there from the start; later rebuilds go through refresh().
  rebuild();
}

// Each change queues its own rebuild, and a rebuild reads the provider when it runs, so two
// changes in a row end up showing the latest state. A call still queued when the widget is
// destroyed is dropped.
void OrderItemOptionsSelectWidget::refresh() {
  // Rebuilt later: the control that changed the selection may be the one
  // being replaced.
  QMetaObject::invokeMethod(this, &OrderItemOptionsSelectWidget::rebuild, Qt::QueuedConnection);
}

// Makes the whole list again from the provider in this order: note the focus, remove the old
// cards, build the new ones, mend the tab order, then give the focus back and update the total.
void OrderItemOptionsSelectWidget::rebuild() {
  QWidget* host = groupsLayout_->parentWidget();
  // A choice made from the keyboard rebuilds the rows: the focus comes back
  // to the same control of the same row, its ring as it was.
  QString focusedRow;
  // Stays empty when the focus is outside the groups, for example on the confirm button, and then
  // no focus is moved.
  QString focusedName;
  Qt::FocusReason focusReason = Qt::OtherFocusReason;
  if (QWidget* focused = QApplication::focusWidget();
      focused != nullptr && host->isAncestorOf(focused)) {
    // Walks up from the focused control to its row. With the focus on "plus" in the row
    // "option_3_12", focusedRow becomes "option_3_12" and focusedName "plus".
    for (QWidget* up = focused->parentWidget(); up != nullptr && up != host;
         up = up->parentWidget()) {
      if (up->objectName().startsWith(QLatin1String("option_"))) {
        focusedRow = up->objectName();
        break;
      }
    }
    focusedName = focused->objectName();
    if (auto* radio = qobject_cast<KitRadio*>(focused); radio && !radio->showsFocusRing()) {
      focusReason = Qt::MouseFocusReason;
    }
  }
  QPointer<QWidget> refocus;
  QWidget* lastControl = nullptr;
  // Must follow the focus lookup, because hiding the focused control takes its focus away. The old
  // cards are hidden at once but live on until the event loop deletes them. A layout item does not
  // own its widget, so both are freed; the stretch at the end has no widget.
  while (QLayoutItem* item = groupsLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const KitTheme& theme = KitTheme::current();
  for (const ProductOptionGroup& group : provider_->groups()) {
    auto* card = new QFrame(host);
    card->setObjectName(QStringLiteral("group_%1").arg(group.id));
    // Selected by name because labels and the divider are frames too: a rule for QFrame would draw
    // the border around them as well.
    card->setStyleSheet(QStringLiteral("#group_%1{border:1px solid #E3E3E3;border-radius:10px;"
                                       "background:white;}")
                            .arg(group.id));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    auto* head = new QHBoxLayout;
    auto* name = new QLabel(group.name, card);
    name->setTextFormat(Qt::PlainText);
    name->setFont(kit::font(15, 700));
    head->addWidget(name);
    if (group.isRequired) {
      auto* badge = new QLabel(Translations::tr(QStringLiteral("obrigatorio_label")), card);
      badge->setObjectName(QStringLiteral("requiredBadge"));
      badge->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:8px;"
                                          "padding:1px 8px;font-size:11px;font-weight:600;")
                               .arg(theme.primary.name()));
      head->addWidget(badge);
    }
    head->addStretch(1);
    layout->addLayout(head);
    auto* hint = new QLabel(OrderItemOptionsSelectProvider::_groupHint(group), card);
    hint->setObjectName(QStringLiteral("groupHint"));
    hint->setStyleSheet(QStringLiteral("color:#8A8A8A;font-size:12px;"));
    layout->addWidget(hint);
    auto* line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:#EEEEEE;"));
    layout->addWidget(line);

    // The radio group's value: the first chosen option in option order.
    std::optional<qint64> radioValue;
    for (const ProductOption& option : group.options) {
      if (!radioValue && provider_->isSelected(group.id, option.id)) radioValue = option.id;
    }
    // The button group is exclusive by default and belongs to the card, so radios exclude one
    // another within one group of options and not across groups.
    auto* radios = new QButtonGroup(card);
    for (const ProductOption& option : group.options) {
      // The lambdas take copies of the group and the option, since the loop's references need not
      // outlive this rebuild. For a quantity group tap stays empty: its row does not react, and
      // the plus and minus buttons do the work.
      std::function<void()> tap;
      OrderItemOptionsSelectProvider* holder = provider_;
      switch (group.selectionType) {
        case OptionGroupSelectionTypeEnum::single:
          tap = [holder, group, option] { holder->selectSingle(group, option); };
          break;
        case OptionGroupSelectionTypeEnum::multiple:
          tap = [holder, group, option] { holder->toggleMultiple(group, option); };
          break;
        case OptionGroupSelectionTypeEnum::quantity:
          break;
      }
      auto* row = new OptionRow(tap, card);
      // The "option_" prefix is what the focus lookup above searches for, and the full name finds
      // the same row after a rebuild; change them together.
      row->setObjectName(QStringLiteral("option_%1_%2").arg(group.id).arg(option.id));
      auto* rowLayout = new QHBoxLayout(row);
      rowLayout->setContentsMargins(0, 2, 0, 2);
      if (group.selectionType == OptionGroupSelectionTypeEnum::single) {
        // The row's label names it; the radio is the bare mark.
        auto* radio = new KitRadio(QString(), KitRadio::Look::mark, row);
        radio->setObjectName(QStringLiteral("radio"));
        radio->setAccessibleName(option.name);
        // With nothing chosen radioValue is empty and equals no id, so every radio starts
        // unmarked.
        radio->setChecked(radioValue == option.id);
        radios->addButton(radio);
        connect(radio, &KitRadio::clicked, row, [tap] { tap(); });
        rowLayout->addWidget(radio);
        lastControl = radio;
      } else if (group.selectionType == OptionGroupSelectionTypeEnum::multiple) {
        auto* check = new QCheckBox(row);
        check->setObjectName(QStringLiteral("check"));
        check->setChecked(provider_->isSelected(group.id, option.id));
        // The holder decides: a refused tick leaves the box as it was.
        connect(check, &QCheckBox::clicked, row, [tap, check, holder, group, option] {
          // Qt has already flipped the box when clicked arrives, so it is first put back to the
          // provider's state, silently, and then the toggle is asked for. An empty box goes
          // ticked, empty again, and is ticked by the rebuild if the provider takes the choice.
          const QSignalBlocker quiet(check);
          check->setChecked(holder->isSelected(group.id, option.id));
          tap();
        });
        rowLayout->addWidget(check);
        lastControl = check;
      }
      auto* label = new QLabel(option.name, row);
      label->setTextFormat(Qt::PlainText);
      label->setFont(kit::font(14, 500));
      rowLayout->addWidget(label);
      // An option that costs nothing extra shows no amount.
      if (option.extraValue > 0) {
        auto* extra = new QLabel(surchargeText(option.extraValue), row);
        extra->setObjectName(QStringLiteral("extra"));
        extra->setStyleSheet(QStringLiteral("color:%1;font-size:13px;").arg(theme.primary.name()));
        rowLayout->addWidget(extra);
      }
      rowLayout->addStretch(1);
      if (group.selectionType == OptionGroupSelectionTypeEnum::quantity) {
        const int amount = provider_->amountFor(group.id, option.id);
        auto* minus = new QPushButton(QStringLiteral("−"), row);
        minus->setObjectName(QStringLiteral("minus"));
        minus->setFixedSize(28, 28);
        // Disabled at 0, so the count cannot be taken below zero from here. Plus stays enabled at
        // any amount, leaving an upper limit to the provider.
        minus->setEnabled(amount >= 1);
        connect(minus, &QPushButton::clicked, row,
                [holder, group, option] { holder->decrementQuantity(group, option); });
        auto* count = new QLabel(QString::number(amount), row);
        count->setObjectName(QStringLiteral("amount"));
        count->setMinimumWidth(24);
        count->setAlignment(Qt::AlignCenter);
        count->setFont(kit::font(14, 700));
        auto* plus = new QPushButton(QStringLiteral("+"), row);
        plus->setObjectName(QStringLiteral("plus"));
        plus->setFixedSize(28, 28);
        connect(plus, &QPushButton::clicked, row,
                [holder, group, option] { holder->incrementQuantity(group, option); });
        rowLayout->addWidget(minus);
        rowLayout->addWidget(count);
        rowLayout->addWidget(plus);
        lastControl = plus;
      }
      layout->addWidget(row);
      if (row->objectName() == focusedRow && !focusedName.isEmpty()) {
        // Searched within the new row, not the host: the old cards are still children of the host
        // and hold controls with the same names.
        refocus = row->findChild<QWidget*>(focusedName);
      }
    }
    groupsLayout_->addWidget(card);
  }
  // Takes up the spare height so that the cards stay together at the top.
  groupsLayout_->addStretch(1);
  // New controls join the focus chain at its end, after the buttons: the
  // buttons go back after them.
  if (lastControl != nullptr && cancel_ != nullptr && confirm_ != nullptr) {
    QWidget::setTabOrder(lastControl, cancel_);
    QWidget::setTabOrder(cancel_, confirm_);
  }
  if (refocus) {
    // Once the new rows are shown (their showing is queued too).
    QMetaObject::invokeMethod(
        this,
        [refocus, focusReason] {
          // Another rebuild may have replaced the row by now, leaving the pointer null or the
          // control hidden. A control can also come back disabled: pressing minus at 1 gives 0,
          // the new minus is off, and it does not get the focus.
          if (refocus && refocus->isVisible() && refocus->isEnabled()) {
            refocus->setFocus(focusReason);
          }
        },
        Qt::QueuedConnection);
  }
  const double extra = provider_->totalExtra();
  // The line is hidden while the choice adds nothing to the price; its text is kept up to date all
  // the same.
  total_->setVisible(extra > 0);
  total_->setText(Translations::tr(QStringLiteral("valor_adicional")) + QStringLiteral(": ") +
                  surchargeText(extra));
}

}  // namespace zunaro
