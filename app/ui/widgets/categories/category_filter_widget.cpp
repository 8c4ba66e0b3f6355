/*
 * Shows the chosen categories in a clickable box and leaves the choice itself to the provider.
 * Mouse and keyboard events on the box reach eventFilter(), which asks the provider to open the
 * picker. When the provider changes, the holder link runs refresh(), which copies its description
 * into the label. No selection is kept in the widget.
 */
#include "widgets/categories/category_filter_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/categories/category_widget_select.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

// The returned function holds plain pointers to the session's Api and Feedback, not the scope, so
// both must outlive each use of it.
OpenCategoryPicker categoryPickerOpener(AppScope& scope) {
  Api* api = &scope.get<Api>();
  Feedback* feedback = &scope.get<Feedback>();
  // The picker opens with every row unticked: its choice replaces the
  // filter's.
  return [api, feedback](QWidget* context, const QList<Category>&,
                         std::function<void(const QList<Category>&)> onConfirm) {
    CategoryWidgetSelect::open(context, api, feedback, QStringLiteral("selectMultiItem"), false,
                               std::move(onConfirm));
  };
}

CategoryFilterWidget::CategoryFilterWidget(CategoryFilterWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("categoryFilterWidget"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* label = new QLabel(Translations::tr(QStringLiteral("categorias")), this);
  label->setFont(kit::font(13, 600));
  column->addWidget(label);
  box_ = new QWidget(this);
  box_->setObjectName(QStringLiteral("categoryFilterBox"));
  box_->setAttribute(Qt::WA_StyledBackground);
  box_->setCursor(Qt::PointingHandCursor);
  // A Tab stop: Space, Return or Enter opens the picker, as a click does.
  box_->setFocusPolicy(Qt::StrongFocus);
  box_->setMinimumHeight(40);
  KitTheme::setStyleSheet(
      box_, QStringLiteral(
                "#categoryFilterBox{background:white;border:1px solid #D5D9E0;border-radius:10px;}"
                "#categoryFilterBox:focus{border:2px solid @primary;}"));
  auto* line = new QHBoxLayout(box_);
  line->setContentsMargins(12, 0, 10, 0);
  text_ = new QLabel(box_);
  // Category names are data, so markup in them is shown as typed.
  text_->setTextFormat(Qt::PlainText);
  text_->setFont(kit::font(14));
  // Ignoring the text's width lets a long list of names be cut at the box edge instead of widening
  // the whole filter.
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line->addWidget(text_, 1);
  auto* arrow = new QLabel(box_);
  arrow->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("arrow_down")), 18,
                                       kit::kHint, devicePixelRatioF()));
  line->addWidget(arrow);
  column->addWidget(box_);
  box_->installEventFilter(this);
  holderLink_.follow(this, provider_, &CategoryFilterWidget::refresh);
}

QString CategoryFilterWidget::shownText() const {
  // refresh() gives the tooltip and the label the same text, so either one tells what is shown.
  return text_->toolTip();
}

bool CategoryFilterWidget::eventFilter(QObject* watched, QEvent* event) {
  // The box is a plain QWidget without a clicked signal, so its events are caught here; returning
  // true stops them from going further.
  if (watched == box_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      provider_->openPicker();
      return true;
    }
  }
  if (watched == box_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main key and Key_Enter the one on the keypad, so both are tested.
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
      provider_->openPicker();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CategoryFilterWidget::refresh() {
  const QString text = provider_->description();
  text_->setToolTip(text);
  text_->setText(text);
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText,
                   provider_->categories().isEmpty() ? kit::kHint : kit::kText);
  text_->setPalette(palette);
}

}  // namespace zunaro
