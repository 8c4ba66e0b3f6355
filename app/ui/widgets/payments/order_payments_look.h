#pragma once

// Small look helpers and the body's layout shared by the order payments
// dialog's files.

#include <QBoxLayout>
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "translations/translations.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/payments/order_payments_widget.h"

namespace zunaro {

inline const QColor kOpwMuted = QColor::fromRgba(0xFF6B6B6B);

inline QString opwText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

// The named icon in `color`, `size` pixels square.
inline QLabel* opwIcon(const QString& name, const QColor& color, int size, QWidget* parent) {
  return kitIconLabel(name, size, color, parent);
}

inline QIcon opwTintedIcon(const QString& name, const QColor& color) {
  QPixmap pixmap = KitPainting::icon(name).pixmap(24, 24);
  QPainter tint(&pixmap);
  tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
  tint.fillRect(pixmap.rect(), color);
  tint.end();
  return QIcon(pixmap);
}

inline QWidget* opwFramed(const QString& name, const QColor& border, const QColor& fill,
                          QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(name);
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; "
                                    "border-radius: 10px; }")
                         .arg(name, fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
  return box;
}

// A side card with its icon and title and the layout for its content.
inline QWidget* opwSideCard(const QString& name, const QString& icon, const QString& title,
                            QHBoxLayout** header, QVBoxLayout** content, QWidget* parent) {
  auto* card = opwFramed(name, QColor::fromRgba(0xFFE6E6E6), Qt::white, parent);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 16);
  column->setSpacing(12);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(opwIcon(icon, KitTheme::current().primary, 22, card));
  top->addWidget(kitTextLabel(title, 17, 700, kit::kText, card), 1);
  column->addLayout(top);
  column->addWidget(new AppDivider(card));
  *header = top;
  *content = column;
  return card;
}

// A caption over its control.
inline QWidget* opwCaptioned(const QString& caption, QWidget* control, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(kitTextLabel(caption, 14, 600, kit::kText, box));
  control->setParent(box);
  column->addWidget(control);
  return box;
}

namespace order_payments {

// The body's two sides: next to each other with equal widths from 700
// pixels on, the left one above the right one below that.
class BodyLayout : public QWidget {
 public:
  explicit BodyLayout(QWidget* parent) : QWidget(parent) {
    box_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(16);
  }
  void addSide(QWidget* side) { box_->addWidget(side, 1, Qt::AlignTop); }
  bool sideBySide() const { return box_->direction() == QBoxLayout::LeftToRight; }
  // The width the body may take (the scrolling area's, less its margins);
  // its own width cannot tell, as two sides never shrink below their
  // minimum.
  void setAvailableWidth(int width) {
    const auto direction = OrderPaymentsWidget::sidesBesideAt(width) ? QBoxLayout::LeftToRight
                                                                     : QBoxLayout::TopToBottom;
    if (box_->direction() != direction) box_->setDirection(direction);
  }

 private:
  QBoxLayout* box_{};
};

}  // namespace order_payments

}  // namespace zunaro
