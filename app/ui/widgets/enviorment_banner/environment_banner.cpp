/*
 * Wraps a content widget and, when the API base address read at construction yields a label, lays
 * a rotated ribbon with that label over the top right corner. The address decides the label and
 * the label decides the fill; each resize puts the ribbon back in its corner. Without a label no
 * ribbon is created.
 */
#include "widgets/enviorment_banner/environment_banner.h"

#include <QFont>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "service/api/links.h"

namespace zunaro {
namespace {

bool isIpv4(const QString& host) {
  const QStringList parts = host.split(u'.');
  if (parts.size() != 4) return false;
  for (const QString& part : parts) {
    if (part.isEmpty() || part.size() > 3) return false;
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok || value < 0 || value > 255) return false;
    // toInt also accepts a sign, so "+1" or "-0" would get through the range check above.
    for (QChar c : part) {
      if (!c.isDigit()) return false;
    }
  }
  return true;
}

// The corner ribbon, drawn over the content without taking its input.
class Ribbon : public QWidget {
 public:
  Ribbon(QString label, QColor color, QWidget* parent)
      : QWidget(parent), label_(std::move(label)), color_(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("environmentRibbon"));
    setFixedSize(80, 80);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(45);
    // Once rotated, up points to the top right corner, so the band lies 14 to 32 from the centre
    // towards it. Its length of 120 overshoots the square, whose edges cut the ends.
    const QRectF band(-60, -32, 120, 18);
    painter.fillRect(band, color_);
    QFont font = painter.font();
    font.setPointSizeF(10.2);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, label_);
  }

 private:
  QString label_;
  QColor color_;
};

}  // namespace

std::optional<QString> EnvironmentBanner::labelFor(const QString& baseUrl) {
  const QString lower = baseUrl.toLower();
  if (lower.contains(QLatin1String("homolog."))) return QStringLiteral("HML");
  const QString scheme = QStringLiteral("http://");
  if (lower.startsWith(scheme)) {
    QString host = lower.mid(scheme.size());
    // The host ends at the port or the path, whichever comes first.
    const auto end =
        std::find_if(host.cbegin(), host.cend(), [](QChar c) { return c == u':' || c == u'/'; });
    host.truncate(end - host.cbegin());
    if (isIpv4(host) && host.section(u'.', 0, 0).toInt() == 192) return QStringLiteral("IP");
  }
  return std::nullopt;
}

QColor EnvironmentBanner::colorFor(const QString& label) {
  return label == QLatin1String("HML") ? QColor::fromRgba(0xFFF44336)
                                       : QColor::fromRgba(0xFFFF9800);
}

EnvironmentBanner::EnvironmentBanner(QWidget* content, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EnvironmentBanner"));
  content_ = content ? content : new QWidget;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);
  label_ = labelFor(Links::apiBaseUrl());
  if (label_) {
    // Kept out of the layout, so it takes no room from the content; resizeEvent places it.
    ribbon_ = new Ribbon(*label_, colorFor(*label_), this);
    ribbon_->raise();
  }
}

void EnvironmentBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (ribbon_) {
    ribbon_->move(width() - ribbon_->width(), 0);
    ribbon_->raise();
  }
}

}  // namespace zunaro
