#include "widgets/payments/payment_method_widget_select.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/toolbar_modal.h"

namespace zunaro {
namespace {

constexpr int kPickerHeight = 700;

QLabel* methodLabel(const QString& text, int size, int weight, const char* color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;font-weight:%3;")
                           .arg(QLatin1String(color))
                           .arg(size)
                           .arg(weight));
  return label;
}

}  // namespace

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
  setAttribute(Qt::WA_Hover);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(10);
  if (multiple_) {
    check_ = new QCheckBox(this);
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
    badge->setStyleSheet(badge->styleSheet() +
                         QStringLiteral("background:#E3F5E8;border-radius:6px;padding:2px 8px;"));
    column->addWidget(badge, 0, Qt::AlignLeft);
  }
  row->addLayout(column, 1);
  increase_ =
      methodLabel(Convert::textForm(Json(method.increase)) + u'%', 14, 500, "#5A5A5A", this);
  increase_->setObjectName(QStringLiteral("increase"));
  row->addWidget(increase_);
}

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
  const bool ticked = check_ && check_->isChecked();
  painter.setPen(QPen(ticked ? QColor(0xFF1E487B) : QColor(0xFFE2E2E2), ticked ? 1.5 : 1));
  painter.setBrush(underMouse() || ticked ? QColor(0xFFF3F6FA) : QColor(Qt::white));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

PaymentMethodWidgetSelect::PaymentMethodWidgetSelect(PaymentMethodWidgetSelectProvider* provider,
                                                     QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("paymentMethodWidgetSelect"));
  provider_->setParent(this);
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

  stack_ = new QStackedWidget(this);
  addPickerSkeleton(stack_, 10, 8, QMargins(16, 16, 16, 16));
  addPickerError(
      stack_, [this] { provider_->retry(); }, QStringLiteral("pickerError"));
  EmptyPageOptions empty;
  empty.title = Translations::tr(QStringLiteral("nenhuma_forma_de_pagamento_encontrada"));
  empty.buttonText = Translations::tr(QStringLiteral("adicionar_item"));
  empty.buttonIcon = KitIcon::Add;
  empty.onPressed = [this] { provider_->openMethods(); };
  addPickerEmpty(stack_, std::move(empty), QStringLiteral("pickerEmpty"));
  const PickerListPage list =
      addPickerList(stack_, QStringLiteral("pickerList"), QMargins(16, 12, 16, 12));
  QWidget* listPage = list.page;
  QVBoxLayout* listLayout = list.layout;
  scroll_ = list.scroll;
  rowsLayout_ = list.rows;
  loadingMore_ = list.loadingMore;
  if (provider_->isMultiple()) {
    ButtonApp::Options select;
    select.text = Translations::tr(QStringLiteral("selecionar"));
    select.onPressed = [this] { provider_->onSelected(); };
    select_ = new ButtonApp(select, listPage);
    select_->setObjectName(QStringLiteral("selectMethods"));
    auto* buttonRow = new QHBoxLayout();
    buttonRow->setContentsMargins(16, 0, 16, 0);
    buttonRow->addWidget(select_);
    listLayout->addLayout(buttonRow);
  }
  column->addWidget(stack_, 1);

  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  connect(provider_, &NotifierDefault::changed, this, &PaymentMethodWidgetSelect::refresh);
  refresh();
}

PaymentMethodWidgetSelect::~PaymentMethodWidgetSelect() {
  provider_->dispose();
}

void PaymentMethodWidgetSelect::refresh() {
  if (provider_->isLoading()) {
    stack_->setCurrentIndex(0);
  } else if (provider_->hasError()) {
    stack_->setCurrentIndex(1);
  } else if (provider_->items().isEmpty()) {
    stack_->setCurrentIndex(2);
  } else {
    stack_->setCurrentIndex(3);
    rebuildRows();
  }
  loadingMore_->setLoading(provider_->isLoadingMore());
}

void PaymentMethodWidgetSelect::rebuildRows() {
  const QList<PaymentMethod>& items = provider_->items();
  // Rows already drawn stay (their tick boxes show the holder's marks); only
  // a page 1 that replaced the list builds them again.
  bool same = rows_.size() <= items.size();
  for (int i = 0; same && i < rows_.size(); ++i) {
    same = rows_[i]->objectName() == QStringLiteral("method_%1").arg(items[i].id);
  }
  if (!same) {
    qDeleteAll(rows_);
    rows_.clear();
  }
  QPointer<PaymentMethodWidgetSelectProvider> holder(provider_);
  for (int i = int(rows_.size()); i < items.size(); ++i) {
    auto* row = new PaymentMethodCardListSelect(
        items[i], i, provider_->isMultiple(),
        [holder](const PaymentMethod& method) {
          if (holder) holder->onSelected(method);
        },
        [holder](bool value, int index) {
          if (holder) holder->selectCatgeory(value, index);
        },
        rowsLayout_->parentWidget());
    rowsLayout_->insertWidget(i, row);
    rows_.append(row);
  }
  for (int i = 0; i < rows_.size(); ++i) {
    if (QCheckBox* check = rows_[i]->checkBox();
        check && check->isChecked() != items[i].isSelected) {
      const QSignalBlocker quiet(check);
      check->setChecked(items[i].isSelected);
      rows_[i]->update();
    }
  }
}

KitDialog* PaymentMethodWidgetSelect::open(QWidget* context,
                                           PaymentMethodWidgetSelectProvider* provider) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("paymentMethodPicker"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(false);
  QFrame* card = dialog->card();
  card->setMinimumWidth(520);
  card->setMaximumWidth(620);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* picker = new PaymentMethodWidgetSelect(provider, card);
  layout->addWidget(picker);
  connect(picker, &PaymentMethodWidgetSelect::closeRequested, dialog, &QDialog::reject);
  dialog->open();
  return dialog;
}

void PaymentMethodWidgetSelect::pick(QWidget* context, Api& api, Feedback* feedback,
                                     std::function<void(const QList<PaymentMethod>&)> onPick,
                                     QList<PaymentMethodTypeEnum> hiddenTypes) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* provider = new PaymentMethodWidgetSelectProvider(
      &api, feedback,
      [dialogRef, onPick = std::move(onPick)](const QList<PaymentMethod>& methods) {
        if (onPick) onPick(methods);
        if (*dialogRef) (*dialogRef)->accept();
      },
      QStringLiteral("selectItem"), std::move(hiddenTypes));
  *dialogRef = open(context, provider);
}

}  // namespace zunaro
