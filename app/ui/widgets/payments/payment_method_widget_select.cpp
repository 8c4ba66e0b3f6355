/*
 * Shows payment methods in a picker dialog and reports the user's choice. In single choice a click
 * on a row hands its method to the provider at once; in multiple choice it toggles the row's tick,
 * which goes to the provider as a mark, and the select button then asks the provider to finish.
 * The provider holds the list and the marks, and refresh brings the rows into line with them. Use
 * open with a provider built by the caller, or pick, which builds one in the "selectItem" mode.
 */
#include "widgets/payments/payment_method_widget_select.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/toolbar_modal.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

constexpr int kPickerHeight = 700;

QLabel* methodLabel(const QString& text, int size, int weight, const char* color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Names come from data, so they are shown literally: a name such as "<b>Pix</b>" must not be
  // read as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;font-weight:%3;")
                           .arg(QLatin1String(color))
                           .arg(size)
                           .arg(weight));
  return label;
}

}  // namespace

// The index is the row's place in the provider's list and goes back with every tick, so a row is
// usable only while its item keeps that place.
PaymentMethodCardListSelect::PaymentMethodCardListSelect(
    const PaymentMethod& method, int index, bool multiple,
    std::function<void(const PaymentMethod&)> onChoose, std::function<void(bool, int)> onTick,
    QWidget* parent)
    : QWidget(parent),
      method_(method),
      index_(index),
      multiple_(multiple),
      onChoose_(std::move(onChoose)),
      onTick_(std::move(onTick)) {
  setObjectName(QStringLiteral("method_%1").arg(method.id));
  setCursor(Qt::PointingHandCursor);
  // Has Qt repaint the row when the pointer enters or leaves, which the hover fill in paintEvent
  // depends on.
  setAttribute(Qt::WA_Hover);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(10);
  if (multiple_) {
    check_ = new QCheckBox(this);
    // Set before the connect below; the other way round, building a row that is already marked
    // would report a tick nobody made.
    check_->setChecked(method.isSelected);
    connect(check_, &QCheckBox::toggled, this, [this](bool value) {
      if (onTick_) onTick_(value, index_);
    });
    row->addWidget(check_);
  }
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  column->addWidget(methodLabel(method.name, 15, 600, "#232323", this));
  if (method.isCash) {
    QLabel* badge =
        methodLabel(Translations::tr(QStringLiteral("dinheiro_fisico")), 11, 600, "#1B7F3B", this);
    badge->setObjectName(QStringLiteral("cashBadge"));
    // Appended to the style methodLabel has set, because replacing it would lose the badge's
    // colour and font.
    badge->setStyleSheet(badge->styleSheet() +
                         QStringLiteral("background:#E3F5E8;border-radius:6px;padding:2px 8px;"));
    column->addWidget(badge, 0, Qt::AlignLeft);
  }
  row->addLayout(column, 1);
  increase_ = methodLabel(NumberText::percent(method.increase), 14, 500, "#5A5A5A", this);
  increase_->setObjectName(QStringLiteral("increase"));
  row->addWidget(increase_);
}

// Acts on release inside the row, so dragging off it before letting go cancels the click. In
// multiple choice it only flips the box and leaves the report to the toggled signal; a click on
// the row and one on the box itself thus take the same path, and onTick_ runs once.
void PaymentMethodCardListSelect::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (multiple_) {
    check_->setChecked(!check_->isChecked());
  } else if (onChoose_) {
    onChoose_(method_);
  }
}

void PaymentMethodCardListSelect::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Single choice has no check box, so its rows never draw as ticked.
  const bool ticked = check_ && check_->isChecked();
  // The brand as it is now: a change of the brand shows at the next repaint.
  painter.setPen(QPen(ticked ? KitTheme::brandPrimary() : QColor(0xFFE2E2E2), ticked ? 1.5 : 1));
  painter.setBrush(underMouse() || ticked ? QColor(0xFFF3F6FA) : QColor(Qt::white));
  // The half-pixel inset puts a 1 px line on pixel centres and inside the widget: a row 200 wide
  // is outlined from 0.5 to 199.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

PaymentMethodWidgetSelect::PaymentMethodWidgetSelect(PaymentMethodWidgetSelectProvider* provider,
                                                     QWidget* parent)
    : HolderView(provider, "paymentMethodWidgetSelect", parent) {
  setFixedHeight(kPickerHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  ToolbarModalOptions bar;
  bar.title = Translations::tr(QStringLiteral("formas_de_pagamento"));
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.tooltip = Translations::tr(QStringLiteral("fechar"));
  close.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* closeButton = new KitIconButton(close);
  closeButton->setObjectName(QStringLiteral("closePicker"));
  bar.actions = {closeButton};
  column->addWidget(new ToolbarModal(bar, this));

  PickerBodyOptions body;
  body.skeletonMargins = QMargins(16, 16, 16, 16);
  body.skeletonAspect = 8;
  body.errorName = QStringLiteral("pickerError");
  body.retry = [this] { provider_->reload(); };
  body.empty.title = Translations::tr(QStringLiteral("nenhuma_forma_de_pagamento_encontrada"));
  body.empty.buttonText = Translations::tr(QStringLiteral("adicionar_item"));
  body.empty.buttonIcon = KitIcon::Add;
  body.empty.onPressed = [this] { provider_->openMethods(); };
  body.emptyName = QStringLiteral("pickerEmpty");
  body.listName = QStringLiteral("pickerList");
  body.rowMargins = QMargins(16, 12, 16, 12);
  body.loadMore = [this] { provider_->loadMore(); };
  body_ = new PickerBody(*provider_, std::move(body), this);
  if (provider_->isMultiple()) {
    ButtonApp::Options select;
    select.text = Translations::tr(QStringLiteral("selecionar"));
    select.onPressed = [this] { provider_->onSelected(); };
    // A child of the list page, so the button is visible only together with that page.
    select_ = new ButtonApp(select, body_->listPage());
    select_->setObjectName(QStringLiteral("selectMethods"));
    auto* buttonRow = new QHBoxLayout();
    buttonRow->setContentsMargins(16, 0, 16, 0);
    buttonRow->addWidget(select_);
    body_->listLayout()->addLayout(buttonRow);
  }
  column->addWidget(body_, 1);

  // Comes after body_ is built, because refresh uses it without a null check.
  holderLink_.follow(this, provider_.data(), &PaymentMethodWidgetSelect::refresh);
}

QList<PaymentMethodCardListSelect*> PaymentMethodWidgetSelect::rows() const {
  return body_->rowsAs<PaymentMethodCardListSelect>();
}

void PaymentMethodWidgetSelect::refresh() {
  // The row lambdas below capture this reference instead of a copy, so they are valid only as long
  // as the provider's list is.
  const QList<PaymentMethod>& items = provider_->items();
  // Rows already drawn stay (their tick boxes show the holder's marks); only
  // a page 1 that replaced the list builds them again.
  QPointer<PaymentMethodWidgetSelectProvider> holder(provider_);
  body_->refresh(
      int(items.size()),
      [&items](QWidget* row, int i) {
        // A row is recognised by the id its constructor put into the object name, so both formats
        // must stay the same. For i = 2 and an item with id 7, the row matches if it is called
        // method_7.
        return row->objectName() == QStringLiteral("method_%1").arg(items.at(i).id);
      },
      [this, &items, holder](int i) {
        return new PaymentMethodCardListSelect(
            items.at(i), i, provider_->isMultiple(),
            [holder](const PaymentMethod& method) {
              // Rows hold a QPointer to the provider, so a click that arrives after its deletion
              // is ignored.
              if (holder) holder->onSelected(method);
            },
            [holder](bool value, int index) {
              if (holder) holder->selectCatgeory(value, index);
            });
      });
  const QList<PaymentMethodCardListSelect*> shown = rows();
  for (int i = 0; i < shown.size(); ++i) {
    if (QCheckBox* check = shown[i]->checkBox();
        check && check->isChecked() != items[i].isSelected) {
      // Blocks toggled during the correction; otherwise the provider's own mark would come back to
      // it through selectCatgeory as if the user had ticked the row.
      const QSignalBlocker quiet(check);
      check->setChecked(items[i].isSelected);
      // The row itself paints the border and fill that depend on the tick, so changing the box
      // alone would leave them out of date.
      shown[i]->update();
    }
  }
}

KitDialog* PaymentMethodWidgetSelect::open(QWidget* context,
                                           PaymentMethodWidgetSelectProvider* provider) {
  // The picker is built inside the callback because its parent, the dialog's card, is available
  // only there. Its close button ends in reject, which keeps closing distinct from an accepted
  // choice.
  return openPickerDialog(
      context, QStringLiteral("paymentMethodPicker"), 520, 620, [provider](KitDialog* dialog) {
        auto* picker = new PaymentMethodWidgetSelect(provider, dialog->card());
        connect(picker, &PaymentMethodWidgetSelect::closeRequested, dialog, &QDialog::reject);
        return picker;
      });
}

void PaymentMethodWidgetSelect::pick(QWidget* context, Api& api, Feedback* feedback,
                                     std::function<void(const QList<PaymentMethod>&)> onPick,
                                     QList<PaymentMethodTypeEnum> hiddenTypes) {
  // The provider needs its callback before there is a dialog, so acceptAfter receives a shared
  // pointer that is still empty and is filled with what open returns.
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* provider = new PaymentMethodWidgetSelectProvider(
      &api, feedback, acceptAfter(dialogRef, std::move(onPick)), QStringLiteral("selectItem"),
      std::move(hiddenTypes));
  *dialogRef = open(context, provider);
}

}  // namespace zunaro
