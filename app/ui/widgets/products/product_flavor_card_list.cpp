#include "widgets/products/product_flavor_card_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/photos/list_photos.h"
#include "widgets/products/product_meta_chip.h"

namespace zunaro {

namespace {

QString flavorCardText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QColor flavorFaded(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

// A tinted square with an icon.
QLabel* iconSquare(const QString& icon, const QColor& color, const QColor& tint, QWidget* parent) {
  auto* square = new QLabel(parent);
  square->setFixedSize(40, 40);
  square->setAlignment(Qt::AlignCenter);
  square->setPixmap(
      KitPainting::tinted(KitPainting::icon(icon), 22, color, parent->devicePixelRatioF()));
  square->setStyleSheet(
      QStringLiteral("background:%1;border-radius:8px;").arg(tint.name(QColor::HexArgb)));
  square->setProperty("kitIcon", icon);
  return square;
}

}  // namespace

ProductFlavorCardList::ProductFlavorCardList(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  const ProductFlavor& flavor = options_.flavor;
  facts_ = FlavorCardFacts::of(flavor, options_.stockByMainProduct, options_.useStock);
  setObjectName(QStringLiteral("flavorCard_%1").arg(flavor.id));
  const KitTheme& theme = KitTheme::current();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 8, 14);  // 6 below the frame
  row->setSpacing(10);

  if (facts_.linked && !facts_.thumbnail.isEmpty()) {
    ListPhotos::Options photo;
    photo.url = facts_.thumbnail;
    photo.size = 40;
    photo.radius = 8;
    photo.disablePreview = true;
    photo.icon = KitIcon::None;
    photo.fit = Qt::KeepAspectRatioByExpanding;
    leading_ = new ListPhotos(photo, this);
    leading_->setObjectName(QStringLiteral("flavorThumb"));
  } else if (facts_.outOfStock) {
    leading_ =
        iconSquare(QStringLiteral("inventory"), theme.error, flavorFaded(theme.error, 0.1), this);
  } else {
    leading_ = iconSquare(QStringLiteral("restaurant"), theme.primary,
                          flavorFaded(theme.primary, 0.1), this);
  }
  row->addWidget(leading_, 0, Qt::AlignVCenter);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  name_ = new QLabel(this);
  name_->setObjectName(QStringLiteral("flavorName"));
  name_->setTextFormat(Qt::PlainText);
  name_->setFont(kit::font(14, 600));
  name_->setMinimumWidth(40);
  const QString resolved = flavor.resolveName();
  name_->setToolTip(resolved);
  name_->setText(QFontMetrics(name_->font()).elidedText(resolved, Qt::ElideRight, 420));
  column->addWidget(name_);
  auto* meta = new QHBoxLayout;
  meta->setSpacing(6);
  price_ = new QLabel(CurrencyInputMask::formatDouble(flavor.resolveValue()), this);
  price_->setObjectName(QStringLiteral("flavorPrice"));
  price_->setFont(kit::font(13, 500));
  price_->setStyleSheet(QStringLiteral("color:#4A4A4A;"));
  meta->addWidget(price_);
  if (facts_.stockShown) {
    ProductMetaChip::Options chip;
    chip.label = facts_.stockChip;
    chip.color = facts_.outOfStock ? theme.error : flavorFaded(theme.onSurface, 0.55);
    chip.symbol = facts_.outOfStock ? QStringLiteral("⚠") : QStringLiteral("▣");
    chip.filled = facts_.outOfStock;
    stockChip_ = new ProductMetaChip(chip, this);
    stockChip_->setObjectName(QStringLiteral("flavorStock"));
    meta->addWidget(stockChip_);
  }
  if (facts_.linked) {
    ProductMetaChip::Options chip;
    chip.label = facts_.linkChip;
    chip.color = theme.primary;
    chip.symbol = QStringLiteral("🔗");
    chip.tooltip = facts_.linkTooltip.value_or(QString());
    chip.maxWidth = 260;
    linkChip_ = new ProductMetaChip(chip, this);
    linkChip_->setObjectName(QStringLiteral("flavorLink"));
    meta->addWidget(linkChip_);
  }
  meta->addStretch(1);
  column->addLayout(meta);
  row->addLayout(column, 1);

  if (options_.canManage) {
    menu_ = new QToolButton(this);
    menu_->setObjectName(QStringLiteral("flavorMenu"));
    menu_->setToolTip(flavorCardText("abrir_opcoes"));
    menu_->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("more_vert")), 20,
                                             QColor::fromRgba(0xFF5A5A5A), devicePixelRatioF())));
    menu_->setAutoRaise(true);
    menu_->setFixedSize(36, 36);
    menu_->setCursor(Qt::PointingHandCursor);
    menu_->setPopupMode(QToolButton::InstantPopup);
    menu_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{image:none;}"));
    auto* menu = new QMenu(menu_);
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:48px;padding:0 18px;}"));
    QAction* edit = menu->addAction(
        QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("edit")), 18,
                                  QColor::fromRgba(0xFF3A3A3A), devicePixelRatioF())),
        flavorCardText("alterar"));
    QAction* remove =
        menu->addAction(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("delete")), 18,
                                                  theme.error, devicePixelRatioF())),
                        flavorCardText("excluir"));
    connect(edit, &QAction::triggered, this, [this] { choose(QStringLiteral("update")); });
    connect(remove, &QAction::triggered, this, [this] { choose(QStringLiteral("delete")); });
    menu_->setMenu(menu);
    row->addWidget(menu_, 0, Qt::AlignVCenter);
  }
}

void ProductFlavorCardList::choose(const QString& action) {
  const auto onMenu = options_.onMenu;
  const ProductFlavor flavor = options_.flavor;
  if (onMenu) onMenu(flavor, action);
}

void ProductFlavorCardList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -6.5);
  QPainterPath shadow;
  shadow.addRoundedRect(box.translated(0, 1.5), 10, 10);
  painter.fillPath(shadow, QColor(0, 0, 0, 14));
  QPainterPath path;
  path.addRoundedRect(box, 10, 10);
  painter.fillPath(path, Qt::white);
  const KitTheme& theme = KitTheme::current();
  painter.setPen(
      QPen(facts_.outOfStock ? flavorFaded(theme.error, 0.3) : QColor::fromRgba(0xFFE0E0E0), 1));
  painter.drawPath(path);
}

}  // namespace zunaro
