#include "widgets/payments/payment_method_filter_widget.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/payments/payment_method_widget_select.h"

namespace zunaro {

PaymentMethodFilterWidgetProvider::PaymentMethodFilterWidgetProvider(OnSelect onSelect,
                                                                     QList<PaymentMethod> initial,
                                                                     Api& api, Feedback* feedback,
                                                                     QObject* parent)
    : QObject(parent),
      onSelect_(std::move(onSelect)),
      selected_(std::move(initial)),
      api_(api),
      feedback_(feedback) {}

QString PaymentMethodFilterWidgetProvider::description() const {
  if (selected_.isEmpty()) return Translations::tr(QStringLiteral("toque_para_selecionar"));
  QStringList names;
  for (const PaymentMethod& method : selected_) names << method.name;
  return names.join(QStringLiteral(", "));
}

Feedback* PaymentMethodFilterWidgetProvider::feedback() const {
  return feedback_;
}

KitDialog* PaymentMethodFilterWidgetProvider::openSelect(QWidget* context) {
  Api* api = &api_;
  Feedback* feedback = this->feedback();
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  QPointer<PaymentMethodFilterWidgetProvider> self(this);
  auto* picker = new PaymentMethodWidgetSelectProvider(
      api, feedback,
      [self, dialogRef](const QList<PaymentMethod>& methods) {
        if (self) self->choose(methods);
        if (*dialogRef) (*dialogRef)->accept();
      },
      QStringLiteral("selectMultiItem"));
  *dialogRef = PaymentMethodWidgetSelect::open(context, picker);
  return *dialogRef;
}

void PaymentMethodFilterWidgetProvider::choose(const QList<PaymentMethod>& methods) {
  selected_ = methods;
  for (PaymentMethod& method : selected_) method.isSelected = false;
  Q_EMIT changed();
  if (onSelect_) onSelect_(selected_);
}

PaymentMethodFilterWidget::PaymentMethodFilterWidget(PaymentMethodFilterWidgetProvider* provider,
                                                     QString helpText, QWidget* parent)
    : QWidget(parent), provider_(provider), helpText_(std::move(helpText)) {
  setObjectName(QStringLiteral("PaymentMethodFilterWidget"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  auto* labelRow = new QHBoxLayout();
  labelRow->setSpacing(4);
  auto* label = new QLabel(Translations::tr(QStringLiteral("formas_de_pagamento")), this);
  label->setStyleSheet(QStringLiteral("font-size:14px;font-weight:500;color:#232323;"));
  labelRow->addWidget(label);
  if (!helpText_.trimmed().isEmpty()) {
    KitIconButton::Options help;
    help.symbol = KitIcon::HelpOutline;
    help.size = 18;
    help.padding = 2;
    QPointer<PaymentMethodFilterWidget> self(this);
    help.onPressed = [self] {
      if (!self) return;
      if (Feedback* feedback = self->provider_->feedback()) {
        AlertOptions options;
        options.textAlign = Qt::AlignLeft;
        fireAndForget(feedback->alert(self->helpText_, options));
      }
    };
    auto* helpButton = new KitIconButton(help, this);
    helpButton->setObjectName(QStringLiteral("paymentFilterHelp"));
    labelRow->addWidget(helpButton);
  }
  labelRow->addStretch(1);
  column->addLayout(labelRow);

  auto* fieldRow = new QHBoxLayout();
  fieldRow->setSpacing(8);
  description_ = new QLabel(this);
  description_->setObjectName(QStringLiteral("paymentFilterDescription"));
  description_->setTextFormat(Qt::PlainText);
  description_->setWordWrap(true);
  description_->setCursor(Qt::PointingHandCursor);
  description_->setMinimumHeight(48);
  description_->setMaximumHeight(48);
  description_->setStyleSheet(QStringLiteral(
      "background:#F1F1F1;border-radius:8px;padding:4px 12px;color:#3A3A3A;font-size:14px;"));
  description_->installEventFilter(this);
  fieldRow->addWidget(description_, 1);
  KitIconButton::Options search;
  search.symbol = KitIcon::Search;
  search.color = Qt::white;
  search.radius = 8;
  search.padding = 12;
  QPointer<PaymentMethodFilterWidget> self(this);
  search.onPressed = [self] {
    if (self) self->provider_->openSelect(self);
  };
  // The square behind the icon button: it draws only its icon.
  auto* square = new QFrame(this);
  square->setObjectName(QStringLiteral("paymentFilterSearchSquare"));
  square->setFixedSize(48, 48);
  square->setStyleSheet(
      QStringLiteral("#paymentFilterSearchSquare{background:#1E487B;border-radius:8px;}"));
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  auto* searchButton = new KitIconButton(search, square);
  searchButton->setObjectName(QStringLiteral("paymentFilterSearch"));
  squareLayout->addWidget(searchButton);
  fieldRow->addWidget(square);
  column->addLayout(fieldRow);

  connect(provider_, &PaymentMethodFilterWidgetProvider::changed, this,
          &PaymentMethodFilterWidget::refresh);
  refresh();
}

bool PaymentMethodFilterWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == description_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    provider_->openSelect(this);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void PaymentMethodFilterWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void PaymentMethodFilterWidget::refresh() {
  // At most two lines: a long choice is cut with an ellipsis.
  const QString text = provider_->description();
  const QFontMetrics metrics(description_->font());
  const int width = qMax(120, description_->width() - 24);
  description_->setText(metrics.elidedText(text, Qt::ElideRight, width * 2 - 20));
  description_->setToolTip(text);
}

}  // namespace zunaro
