/*
 * Assembles a section header from a tinted bar with icon, title and actions and, when both help
 * texts are given, a separate small box with a help button beside it. The constructor builds
 * everything once from the options; there is no later rebuild. The corner radii of bar and box
 * depend on each other, so that together they read as one shape with a narrow gap. The backgrounds
 * take the theme's colour at each paint, the icon is tinted once.
 */
#include "widgets/kit/top_card.h"

#include "singleton/alerts.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace zunaro {

namespace {

constexpr int kTopCardBarHeight = 50;

QColor barColor() {
  // Works on a copy, so the theme's own colour keeps its alpha. What lies behind the card shows
  // through the remaining 90 %.
  QColor color = KitTheme::current().primary;
  color.setAlphaF(0.10);
  return color;
}

// A rounded surface with its own radius per corner.
class CornerBox : public QWidget {
 public:
  // The radii run clockwise from the top left, the order roundedRect takes them in.
  CornerBox(double tl, double tr, double br, double bl, QWidget* parent)
      : QWidget(parent), tl_(tl), tr_(tr), br_(br), bl_(bl) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(KitPainting::roundedRect(QRectF(rect()), tl_, tr_, br_, bl_), barColor());
  }

 private:
  double tl_, tr_, br_, bl_;
};

QPixmap iconPixmap(const QIcon& icon, double size, qreal dpr) {
  return KitPainting::tinted(icon, size, QColor::fromRgba(kit::kTextColor), dpr);
}

}  // namespace

TopCard::TopCard(const QString& iconName, const QString& title, QWidget* parent)
    : TopCard(Options{.icon = KitPainting::icon(iconName), .title = title}, parent) {}

TopCard::TopCard(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(options_.outerPadding, options_.outerPadding, options_.outerPadding,
                          options_.outerPadding);
  row->setSpacing(0);

  // Reads options_, since `options` has been moved from by now.
  const double top = barTopRadius();
  bar_ = new CornerBox(top, top, 5, 5, this);
  bar_->setObjectName(QStringLiteral("bar"));
  bar_->setFixedHeight(kTopCardBarHeight);
  auto* inner = new QHBoxLayout(bar_);
  inner->setContentsMargins(10, 0, 0, 0);
  inner->setSpacing(0);
  if (!options_.icon.isNull()) {
    auto* icon = new QLabel(bar_);
    icon->setPixmap(iconPixmap(options_.icon, 25.6, devicePixelRatioF()));
    icon->setContentsMargins(10, 0, 10, 0);
    inner->addWidget(icon);
  }
  inner->addSpacing(10);
  KitText::Options titleOptions;
  titleOptions.style = {.color = QColor::fromRgba(kit::kTextColor), .size = 16, .weight = 500};
  titleOptions.maxLines = 1;
  titleOptions.ellipsis = true;
  auto* title = new KitText(options_.title, titleOptions, bar_);
  title->setObjectName(QStringLiteral("title"));
  // The stretch gives the title the free width, which pushes the actions to the end; a long title
  // is shortened instead of squeezing them out.
  inner->addWidget(title, 1);
  for (QWidget* action : options_.actions) inner->addWidget(action, 0, Qt::AlignVCenter);
  row->addWidget(bar_, 1);

  if (hasHelp()) {
    row->addSpacing(2);
    // The box's top right is the outer corner of the whole header. Without a given radius it gets
    // 14 while the bar's top corners get 7; a given radius of 20 goes to both.
    const double corner = options_.radius.value_or(14);
    auto* box = new CornerBox(7, corner, 7, 7, this);
    // 5 % of the window's height, as the bar's neighbour.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A card without a parent is its own window and its height says nothing yet, so the screen's
    // is used, or 800 without a screen. The height is read at construction and does not follow
    // later resizes.
    const int windowHeight =
        window() != this ? window()->height() : (screen ? screen->availableSize().height() : 800);
    // A window of 800 gives 40; one of 500 would give 25 and is raised to 30.
    box->setFixedSize(50, std::max(30, static_cast<int>(std::lround(windowHeight * 0.05))));
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    const QString helpTitle = options_.helpTitle;
    const QString helpText = options_.helpText;
    auto* mark = new KitIconButton({.icon = KitPainting::icon(QStringLiteral("help_outline")),
                                    .size = 24,
                                    .color = QColor::fromRgba(kit::kTextColor),
                                    .padding = 4,
                                    .onPressed =
                                        [helpTitle, helpText] {
                                          // The handler holds copies of both texts and not the
                                          // card, so the alert does not need the card to live on.
                                          AlertOptions alert;
                                          alert.title = helpTitle;
                                          fireAndForget(Alerts::showAlert(helpText, alert));
                                        }},
                                   box);
    boxLayout->addWidget(mark, 0, Qt::AlignCenter);
    help_ = box;
    help_->setObjectName(QStringLiteral("help"));
    row->addWidget(box, 0, Qt::AlignTop);
  }
}

bool TopCard::hasHelp() const {
  return !options_.helpTitle.isEmpty() && !options_.helpText.isEmpty();
}

double TopCard::barTopRadius() const {
  return options_.radius.value_or(hasHelp() ? 7 : 14);
}

}  // namespace zunaro
