/*
 * Assembles a fixed column of painted icon tiles and wrapped labels in the constructor, with no
 * state kept afterwards. The texts are looked up once, while the tiles and the tinted box ask the
 * theme for the brand colour on each paint, so a repaint is enough to show another colour. Widgets
 * created without a parent are adopted by the widget whose layout they are added to, and Qt
 * deletes them with it.
 */
#include "pages/order/table_pending_order_empty_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

// The colour comes by value, so the caller's copy keeps its own alpha; alpha runs from 0 (clear)
// to 1 (opaque).
QColor tint(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

// A rounded tile (or a circle) in a light tint of the brand colour holding
// one icon in the full colour.
class IconTile : public QWidget {
 public:
  // The side is fixed here, so layouts cannot stretch the tile and a round one stays a circle
  // rather than an ellipse.
  IconTile(const QString& icon, int side, int iconSide, bool round, QWidget* parent = nullptr)
      : QWidget(parent), icon_(icon), iconSide_(iconSide), round_(round) {
    setFixedSize(side, side);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = KitTheme::brandPrimary();
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(primary, round_ ? 0.12 : 0.15));
    const QRectF box = QRectF(rect());
    if (round_) {
      painter.drawEllipse(box);
    } else {
      painter.drawRoundedRect(box, 10, 10);
    }
    // The glyph is made for the screen's pixel ratio to stay sharp, while the centring works in
    // logical pixels: a 44 icon in the 96 badge starts at (96 - 44) / 2 = 26, a 22 icon in a 40
    // tile at 9.
    const QPixmap glyph = KitPainting::tintedIcon(icon_, iconSide_, primary, devicePixelRatioF());
    const QPointF at((width() - iconSide_) / 2.0, (height() - iconSide_) / 2.0);
    painter.drawPixmap(at, glyph);
  }

 private:
  QString icon_;
  int iconSide_;
  bool round_;
};

// The tinted box behind the three explanation rows.
class TintedBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(KitTheme::brandPrimary(), 0.05));
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
  }
};

// The label has no parent yet, so the caller must add it to a layout. Word wrap lets a long
// translation grow downwards instead of widening the page.
QLabel* textLabel(const QString& text, double size, int weight, const QColor& color,
                  Qt::Alignment align) {
  auto* label = new QLabel(text);
  label->setFont(KitPainting::font(size, weight));
  label->setWordWrap(true);
  label->setAlignment(align);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

TablePendingOrderEmptyBody::TablePendingOrderEmptyBody(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TablePendingOrderEmptyBody"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(16, 24, 16, 24);
  auto* content = new QWidget(this);
  content->setMaximumWidth(kMaxWidth);
  outer->addStretch(1);
  // The weight of 100 against 1 on either side gives the content nearly the full width until it
  // reaches its 550 maximum; beyond that the two stretches share the rest and keep it centred.
  outer->addWidget(content, 100, Qt::AlignVCenter);
  outer->addStretch(1);

  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new IconTile(QStringLiteral("fast_food"), 96, 44, true), 0, Qt::AlignHCenter);
  column->addSpacing(20);
  const QColor text = QColor::fromRgba(0xFF232323);
  QLabel* title = textLabel(Translations::tr("nenhum_pedido_cardapio_digital_pendente"), 20, 700,
                            text, Qt::AlignHCenter);
  title->setObjectName(QStringLiteral("emptyTitle"));
  column->addWidget(title);
  column->addSpacing(8);
  column->addWidget(textLabel(Translations::tr("nenhum_pedido_pendente_mesas_descricao"), 14, 400,
                              QColor::fromRgba(0xFF6B6B6B), Qt::AlignHCenter));
  column->addSpacing(24);

  auto* box = new TintedBox(content);
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(18, 16, 18, 16);
  rows->setSpacing(14);
  struct Row {
    const char* icon;
    const char* key;
  };
  for (const Row& entry :
       {Row{"computer", "clientes_fazem_pedidos_smartphone"}, Row{"qr_code", "atraves_qrcode_mesa"},
        Row{"bell", "pedidos_aparecem_tempo_real"}}) {
    auto* line = new QHBoxLayout;
    line->setSpacing(14);
    // The line has no widget of its own; its tile and label become children of the box when the
    // line is added to the box's layout below.
    line->addWidget(new IconTile(QString::fromUtf8(entry.icon), 40, 22, false));
    line->addWidget(textLabel(Translations::tr(QString::fromUtf8(entry.key)), 14, 500, text,
                              Qt::AlignLeft | Qt::AlignVCenter),
                    1);
    rows->addLayout(line);
  }
  column->addWidget(box);
}

}  // namespace zunaro
