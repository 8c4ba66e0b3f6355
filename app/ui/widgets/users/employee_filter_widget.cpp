#include "widgets/users/employee_filter_widget.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "provider/employee_filter_widget_provider.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

EmployeeFilterWidget::EmployeeFilterWidget(EmployeeFilterWidgetProvider* provider,
                                           EmployeePickerDeps deps, QWidget* parent)
    : QWidget(parent), provider_(provider), deps_(deps) {
  setObjectName(QStringLiteral("EmployeeFilterWidget"));
  provider_->setParent(this);
  QPointer<EmployeeFilterWidget> self(this);
  provider_->setOpenPicker([self](const QList<User>& preselected,
                                  EmployeeFilterWidgetProvider::OnSelect confirmed) {
    if (!self) return;
    self->picker_ = ModalEmployeeSelect::pick(self, self->deps_, QStringLiteral("selectMultiItem"),
                                              preselected, std::move(confirmed));
  });

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  description_ = new QLabel(this);
  description_->setObjectName(QStringLiteral("employeeFilterDescription"));
  description_->setTextFormat(Qt::PlainText);
  description_->setWordWrap(true);
  description_->setCursor(Qt::PointingHandCursor);
  description_->setFixedHeight(45);
  description_->setStyleSheet(QStringLiteral(
      "background:#F1F1F1;border-radius:8px;padding:2px 12px;color:#3A3A3A;font-size:14px;"));
  description_->installEventFilter(this);
  row->addWidget(description_, 1);

  auto* square = new QFrame(this);
  square->setObjectName(QStringLiteral("employeeFilterSearchSquare"));
  square->setFixedSize(45, 45);
  square->setStyleSheet(
      QStringLiteral("#employeeFilterSearchSquare{background:%1;border-radius:8px;}")
          .arg(KitTheme::current().primary.name()));
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  KitIconButton::Options search;
  search.symbol = KitIcon::Search;
  search.color = Qt::white;
  search.padding = 10;
  search.onPressed = [self] {
    if (self) self->provider_->openSelect();
  };
  auto* searchButton = new KitIconButton(search, square);
  searchButton->setObjectName(QStringLiteral("employeeFilterSearch"));
  squareLayout->addWidget(searchButton);
  row->addWidget(square);

  connect(provider_, &NotifierDefault::changed, this, &EmployeeFilterWidget::refresh);
  refresh();
}

bool EmployeeFilterWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == description_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    provider_->openSelect();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void EmployeeFilterWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void EmployeeFilterWidget::refresh() {
  // At most two lines: a long choice is cut with an ellipsis.
  const QString text = provider_->description();
  const QFontMetrics metrics(description_->font());
  const int width = qMax(120, description_->width() - 24);
  description_->setText(metrics.elidedText(text, Qt::ElideRight, width * 2 - 20));
  description_->setToolTip(text);
}

}  // namespace zunaro
