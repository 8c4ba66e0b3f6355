#include "widgets/kit/card_app.h"

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace zunaro {

namespace {
int shadowMargin(double elevation) {
  return static_cast<int>(std::ceil(elevation * 1.3));
}
}  // namespace

CardApp::CardApp(QWidget* child, QWidget* parent) : CardApp(child, Options{}, parent) {}

CardApp::CardApp(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), options_(options) {
  auto* layout = new QVBoxLayout(this);
  const int margin = shadowMargin(options_.elevation);
  layout->setContentsMargins(margin, margin, margin, margin);
  if (child != nullptr) layout->addWidget(child);
}

QRectF CardApp::faceRect() const {
  const int margin = shadowMargin(options_.elevation);
  return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

void CardApp::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = faceRect();
  KitPainting::paintShadow(painter, face, kit::kFieldRadius, options_.elevation);
  painter.setPen(Qt::NoPen);
  painter.setBrush(KitTheme::current().surface);
  painter.drawRoundedRect(face, kit::kFieldRadius, kit::kFieldRadius);
}

}  // namespace zunaro
