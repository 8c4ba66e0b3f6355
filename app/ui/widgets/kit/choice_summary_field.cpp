/*
 * Shows a text cut to about two lines beside a search button, both of which run the same callback.
 * setText() keeps the whole text in text_, and showText() derives the visible part from it and the
 * label's width. A resize calls showText() again, so a wider field brings back words that were
 * cut.
 */
#include "widgets/kit/choice_summary_field.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

ChoiceSummaryField::ChoiceSummaryField(ChoiceSummaryFieldOptions options, QWidget* parent)
    : QWidget(parent), onOpen_(std::move(options.onOpen)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  label_ = new QLabel(this);
  label_->setObjectName(options.namePrefix + QStringLiteral("Description"));
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setCursor(Qt::PointingHandCursor);
  label_->setFixedHeight(options.height);
  label_->setStyleSheet(
      QStringLiteral("background:#F1F1F1;border-radius:8px;padding:%1px 12px;color:#3A3A3A;"
                     "font-size:14px;")
          .arg(options.textPadding));
  // QLabel has no signal for a plain click, so eventFilter() picks the mouse release out of the
  // label's events.
  label_->installEventFilter(this);
  row->addWidget(label_, 1);

  // The square behind the icon button: the button draws only its icon.
  auto* square = new QFrame(this);
  const QString squareName = options.namePrefix + QStringLiteral("SearchSquare");
  square->setObjectName(squareName);
  square->setFixedSize(options.height, options.height);
  // The rule names the square's object name, so it does not reach the button inside. Renaming the
  // square without the rule would lose its background.
  KitTheme::setStyleSheet(
      square, QStringLiteral("#%1{background:%2;border-radius:8px;}")
                  .arg(squareName, options.squareColor.isValid() ? options.squareColor.name()
                                                                 : QStringLiteral("@primary")));
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  KitIconButton::Options search;
  search.symbol = KitIcon::Search;
  search.color = Qt::white;
  search.radius = options.iconRadius;
  search.padding = options.iconPadding;
  search.onPressed = [this] {
    // The callback is optional and is looked up at the press, here and in eventFilter().
    if (onOpen_) onOpen_();
  };
  search_ = new KitIconButton(search, square);
  search_->setObjectName(options.namePrefix + QStringLiteral("Search"));
  squareLayout->addWidget(search_);
  row->addWidget(square);
}

void ChoiceSummaryField::setText(const QString& text) {
  text_ = text;
  showText();
}

void ChoiceSummaryField::showText() {
  // At most two lines: a long choice is cut with an ellipsis.
  const QFontMetrics metrics(label_->font());
  // The 24 is the style sheet's 12px padding on both sides; the floor of 120 keeps some text while
  // the label is still narrow. A label 324 wide gives 300, and the text is cut at 300 × 2 - 20 =
  // 580, a little short of two full lines because word wrap leaves the end of the first line
  // unused.
  const int width = qMax(120, label_->width() - 24);
  label_->setText(metrics.elidedText(text_, Qt::ElideRight, width * 2 - 20));
  label_->setToolTip(text_);
}

bool ChoiceSummaryField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (onOpen_) onOpen_();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ChoiceSummaryField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  showText();
}

}  // namespace zunaro
