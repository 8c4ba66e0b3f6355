/*
 * Lays out a message, a retry chip and a close button as child widgets over a bar that paintEvent
 * draws with its shadow and icon. The layout margins and the painting share the same constants,
 * which keeps the children clear of what is painted. Clicks only pass on to the callbacks in the
 * options.
 */
#include "widgets/kit/offline_data_banner.h"

#include "translations/translations.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace zunaro {

namespace {
constexpr int kShadow = 4;  // the light shadow under the bar
constexpr int kIconSize = 22;
}  // namespace

OfflineDataBanner::OfflineDataBanner(OfflineDataBannerOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  // The left margin clears the painted icon: 16 + 22 + 12 = 50. At the bottom 8 + 4 = 12 leaves
  // out the shadow, so the children centre on the bar itself.
  row->setContentsMargins(16 + kIconSize + 12, 8, 8, 8 + kShadow);
  row->setSpacing(12);
  message_ = new QLabel(options_.message, this);
  message_->setObjectName(QStringLiteral("offlineMessage"));
  message_->setFont(kit::font(13));
  message_->setWordWrap(true);
  // Markup in the message shows as typed instead of being read as rich text.
  message_->setTextFormat(Qt::PlainText);
  QPalette pal = message_->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  message_->setPalette(pal);
  row->addWidget(message_, 1);

  KitFlatButton::Look chip;
  chip.fill = QColor(255, 255, 255, 51);
  chip.foreground = Qt::white;
  chip.radius = 16;
  chip.height = 32;
  chip.textSize = 13;
  chip.weight = 700;
  chip.horizontalPadding = 14;
  retry_ = new KitFlatButton(Translations::tr(QStringLiteral("tentar_novamente")), chip, this);
  retry_->setObjectName(QStringLiteral("offlineRetry"));
  row->addWidget(retry_, 0, Qt::AlignVCenter);
  close_ = new KitIconButton(
      {.symbol = KitIcon::Close, .size = 20, .color = Qt::white, .padding = 6}, this);
  close_->setObjectName(QStringLiteral("offlineClose"));
  row->addWidget(close_, 0, Qt::AlignVCenter);

  connect(retry_, &QAbstractButton::clicked, this, [this] {
    // Calling an empty std::function throws, so an option left unset must be tested first.
    if (options_.onRetry) options_.onRetry();
  });
  connect(close_, &QAbstractButton::clicked, this, [this] {
    if (options_.onClose) options_.onClose();
  });
}

void OfflineDataBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bar(0, 0, width(), height() - kShadow);
  for (int i = 0; i < kShadow; ++i) {
    // Each line is one pixel high and fainter than the one above, with alphas 28, 21, 14 and 7.
    p.fillRect(QRectF(0, bar.bottom() + i, width(), 1), QColor(0, 0, 0, 28 - 7 * i));
  }
  QLinearGradient gradient(bar.topLeft(), bar.bottomRight());
  gradient.setColorAt(0, QColor::fromRgba(0xFFD32F2F));
  gradient.setColorAt(1, QColor::fromRgba(0xFFB71C1C));
  p.fillRect(bar, gradient);
  paintKitIcon(p, KitIcon::CloudOff,
               QRectF(16, bar.center().y() - kIconSize / 2.0, kIconSize, kIconSize), Qt::white);
}

}  // namespace zunaro
