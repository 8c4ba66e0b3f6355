/*
 * Builds a column of icon, optional title, message and optional retry button, and positions it
 * without a layout on the page itself. The constructor fills the column from the options, and each
 * resize works out its width first, then the height its wrapped text needs at that width, then its
 * place. The colour and width limits come from the options, with defaults applied where they are
 * read.
 */
#include "widgets/kit/error_page.h"

#include "translations/translations.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zunaro {

namespace {

constexpr int kDefaultMaxWidth = 420;
constexpr int kIconSize = 44;

class IconBox : public QWidget {
 public:
  IconBox(KitIcon icon, QIcon image, QColor color, QWidget* parent)
      : QWidget(parent), icon_(icon), image_(std::move(image)), color_(std::move(color)) {
    setFixedSize(kIconSize, kIconSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (image_.isNull()) {
      paintKitIcon(p, icon_, QRectF(rect()), color_);
    } else {
      p.drawPixmap(0, 0, KitPainting::tinted(image_, kIconSize, color_, devicePixelRatioF()));
    }
  }

 private:
  KitIcon icon_;
  QIcon image_;
  QColor color_;
};

}  // namespace

ErrorPage::ErrorPage(ErrorPageOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  // A given width fixes the page itself, so the expanding policy set next then matters only for
  // the height.
  if (options_.maxWidth) setFixedWidth(*options_.maxWidth);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The column is placed by hand: centred, at most maxWidth wide.
  column_ = new QWidget(this);
  column_->setObjectName(QStringLiteral("errorColumn"));

  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  icon_ = new IconBox(options_.icon, options_.image, iconColor(), column_);
  column->addWidget(icon_, 0, Qt::AlignHCenter);

  if (options_.title) {
    title_ = new KitText(
        *options_.title,
        {.style = {.color = kit::kText, .size = 18, .weight = 700}, .align = Qt::AlignCenter},
        column_);
    title_->setObjectName(QStringLiteral("errorTitle"));
    column->addWidget(title_);
  }

  message_ =
      new KitText(options_.message,
                  {.style = {.color = iconColor(), .size = 16}, .align = Qt::AlignCenter}, column_);
  message_->setObjectName(QStringLiteral("errorMessage"));
  column->addWidget(message_);

  // Without a callback `button_` stays null and the column ends at the message.
  if (options_.onPressed) {
    KitFlatButton::Look look;
    // A given colour is a fixed fill; otherwise the fill is handed over as a theme colour.
    if (options_.buttonColor) {
      look.fill = *options_.buttonColor;
    } else {
      look.themeFill = KitThemeColor::secondary();
    }
    look.foreground = kit::kSurface;
    look.radius = kit::kButtonRadius;
    look.height = kit::kButtonHeight;
    look.icon = options_.buttonIcon;
    look.image = options_.buttonImage;
    look.iconSize = 26;
    look.horizontalPadding = 24;
    button_ = new KitFlatButton(
        options_.buttonText.value_or(Translations::tr(QStringLiteral("tentar_novamente"))), look,
        column_);
    button_->setObjectName(QStringLiteral("errorButton"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(40, 10, 40, 10);
    buttonRow->addWidget(button_, 0, Qt::AlignHCenter);
    column->addLayout(buttonRow);
    // The closure holds its own copy of the callback and drops the checked flag that the clicked
    // signal carries.
    std::function<void()> action = options_.onPressed;
    connect(button_, &QAbstractButton::clicked, this, [action] { action(); });
  }
}

// With no maxWidth a page 800 wide gives a column of 420, and one 300 wide a column of 300.
int ErrorPage::columnWidth() const {
  return qMin(width(), options_.maxWidth.value_or(kDefaultMaxWidth));
}

QSize ErrorPage::sizeHint() const {
  const QSize column = column_->sizeHint();
  return {qMin(column.width(), options_.maxWidth.value_or(kDefaultMaxWidth)), column.height()};
}

void ErrorPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = columnWidth();
  // The layout answers -1 when none of its items has a height that depends on width; the size hint
  // is used then.
  const int forWidth = column_->layout()->heightForWidth(w);
  // Never squeezed: a short page would lay the message over the icon. The
  // column keeps its height, from the top when the page is shorter.
  const int h = forWidth > 0 ? forWidth : column_->sizeHint().height();
  // A column of 420 by 200 on a page of 800 by 600 lands at (190, 200). On a page only 150 high
  // the centred y would be -25, and the clamp to 0 keeps the icon in view while the bottom is cut
  // off.
  column_->setGeometry((width() - w) / 2, qMax(0, (height() - h) / 2), w, h);
}

// The icon and the message both take this colour, and the constructor reads it once for each, so
// `options_` has to be set before.
QColor ErrorPage::iconColor() const {
  return options_.color.value_or(kit::kText);
}

}  // namespace zunaro
