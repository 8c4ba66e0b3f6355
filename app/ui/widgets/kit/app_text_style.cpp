/*
 * Turns the options of each text style into KitText::Options and builds the widget from them. The
 * overloads that take only a text pass default options to their fuller counterparts, so a style's
 * settings are applied in one place. Most styles return a bare KitText, while labelText and
 * textView return a container with the text inside, to be found by object name. The returned
 * widgets have no parent: the caller has to put them in a layout or give them one.
 */
#include "widgets/kit/app_text_style.h"

#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/painted_box.h"

#include <QHBoxLayout>
#include <QPainter>

namespace zunaro {

namespace {

// The value box of textView: white fill, dark outline, corners 14.
void paintTextViewBox(QPainter& painter, const QRectF& box) {
  // The half-pixel inset keeps the one-pixel outline inside the box: for a width of 100 the path
  // runs from 0.5 to 99.5 and the stroke covers 0 to 100.
  painter.setPen(QPen(QColor::fromRgba(kit::kTextColor), 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kit::kFieldRadius, kit::kFieldRadius);
}

}  // namespace

KitText* AppTextStyle::normalText(const QString& text) {
  return normalText(text, NormalText{});
}
KitText* AppTextStyle::labelTextExpandible(const QString& text) {
  return labelTextExpandible(text, LabelTextExpandible{});
}
QWidget* AppTextStyle::labelText(const QString& text) {
  return labelText(text, LabelText{});
}
KitText* AppTextStyle::titleText(const QString& text) {
  return titleText(text, TitleText{});
}
KitText* AppTextStyle::labelBig(const QString& text) {
  return labelBig(text, LabelBig{});
}

KitText* AppTextStyle::normalText(const QString& text, const NormalText& o) {
  KitText::Options options;
  options.style = {.color = o.color, .size = o.size, .weight = o.weight, .height = o.heigth};
  options.paddingTop = o.paddingTop;
  // Vertical centring is added here, so textAlign should carry only a horizontal flag.
  options.align = o.textAlign | Qt::AlignVCenter;
  options.maxLines = o.maxLine;
  options.ellipsis = o.textOverflow;
  options.selectable = o.selectable;
  return new KitText(text, options);
}

KitText* AppTextStyle::labelTextExpandible(const QString& text, const LabelTextExpandible& o) {
  KitText::Options options;
  options.style = {.color = o.color, .size = o.size, .weight = o.weight, .height = o.heigth};
  options.paddingTop = o.paddingTop;
  options.align = o.textAlign | Qt::AlignVCenter;
  // Wrapping is on and no line limit is set here, unlike in normalText, so a long label can grow
  // downwards.
  options.wrap = true;
  return new KitText(text, options);
}

// The row takes one of two shapes: without a help callback the label fills the whole width; with
// one, the label keeps its text's width and the help button follows 10 further on.
QWidget* AppTextStyle::labelText(const QString& text, const LabelText& o) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  KitText::Options options;
  options.style = {
      .color = o.color, .size = o.size.value_or(16), .weight = o.weight, .height = o.heigth};
  options.paddingTop = o.paddingTop;
  options.maxLines = 1;
  options.wrap = false;
  auto* label = new KitText(text, options, row);
  label->setObjectName(QStringLiteral("label"));
  // One line: a long text runs past the row's end and is cut there.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Caps the minimum width at 40, so a long text cannot force the row wide: a hint of 200 gives
  // 40, a hint of 25 stays 25. The qualified call asks QLabel itself, past any override in
  // KitText.
  label->setMinimumWidth(std::min(label->QLabel::sizeHint().width(), 40));
  if (o.help) {
    layout->addWidget(label, 0);
    layout->addSpacing(10);
    auto* help = new KitIconButton({.icon = KitPainting::icon(QStringLiteral("help")),
                                    .size = o.size.value_or(kDefaultHelpSize),
                                    .color = o.color,
                                    .padding = 2,
                                    .radius = kit::kFieldRadius,
                                    .tooltip = QString(),
                                    .onPressed = o.help},
                                   row);
    help->setObjectName(QStringLiteral("help"));
    layout->addWidget(help, 0, Qt::AlignBottom);
    layout->addStretch(1);
    // Replaces the Ignored policy set above, under which the layout would disregard the text's
    // width and the stretch would take the room.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  } else {
    layout->addWidget(label, 1);
  }
  return row;
}

KitText* AppTextStyle::titleText(const QString& text, const TitleText& o) {
  KitText::Options options;
  // The line height and the top padding are fixed for titles; the caller cannot set them through
  // TitleText.
  options.style = {.color = o.color, .size = o.size, .weight = o.weight, .height = 1.0};
  options.paddingTop = 8;
  options.align = o.textalign | Qt::AlignVCenter;
  options.selectable = o.selectable;
  return new KitText(text, options);
}

KitText* AppTextStyle::labelBig(const QString& text, const LabelBig& o) {
  KitText::Options options;
  options.style = {.color = o.color, .size = o.size, .weight = o.weight, .height = 1.2};
  options.align = o.textAlign | Qt::AlignVCenter;
  return new KitText(text, options);
}

QWidget* AppTextStyle::textView(const QString& text) {
  auto* box = new PaintedBox(&paintTextViewBox);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(15, 10, 15, 10);
  KitText::Options options;
  options.style = {.color = QColor::fromRgba(kit::kTextColor), .size = 16};
  auto* label = new KitText(text, options, box);
  label->setObjectName(QStringLiteral("text"));
  layout->addWidget(label, 1);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return box;
}

// Only gives the text the look of a link; no click handling is attached here.
KitText* AppTextStyle::textLink(const QString& text, double size) {
  KitText::Options options;
  options.style = {.color = QColor::fromRgba(0xFF3399CB),
                   .size = size,
                   .weight = 500,
                   .height = 1.0,
                   .underline = true};
  options.align = Qt::AlignCenter;
  return new KitText(text, options);
}

}  // namespace zunaro
