/*
 * Shows a product as a flat row with a check box, a photo or bag icon, a name and a price. A click
 * on the box or a tap on the photo emits selectionChanged with the state asked for, and the row
 * itself stays as it was. The owner answers through setSelected(), which is what changes the
 * stored product and the box.
 */
#include "widgets/products/product_check_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/list_photos.h"

namespace zunaro {
namespace {

const QColor kCheckRowInk = QColor::fromRgba(0xFF232323);
const QColor kCheckRowMuted = QColor::fromRgba(0xFF6B6B6B);
const QColor kCheckRowDivider = QColor::fromRgba(0xFFE2E5EA);

}  // namespace

ProductCheckRow::ProductCheckRow(const Product& product, QWidget* parent)
    : Pressable<QFrame>(parent), product_(product) {
  setObjectName(QStringLiteral("productCheckRow"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 14, 8);
  row->setSpacing(12);
  check_ = new QCheckBox(this);
  check_->setObjectName(QStringLiteral("productCheck"));
  check_->setChecked(product.isSelected);
  // The box reports; the owner decides and redraws.
  connect(check_, &QCheckBox::clicked, this, [this](bool value) {
    // clicked comes after Qt has flipped the box, so it goes back to the stored state first;
    // setChecked() does not emit clicked, so this cannot loop.
    check_->setChecked(product_.isSelected);
    Q_EMIT selectionChanged(value);
  });
  row->addWidget(check_);
  if (!product.photos.isEmpty() && !product.photos.first().pathThumbnail.isEmpty()) {
    ListPhotos::Options photo;
    photo.url = product.photos.first().pathThumbnail;
    photo.size = 45;
    photo.disablePreview = true;
    photo.onTap = [this] { Q_EMIT selectionChanged(!product_.isSelected); };
    row->addWidget(new ListPhotos(photo, this));
  } else {
    auto* bag = new QLabel(this);
    bag->setObjectName(QStringLiteral("productBag"));
    bag->setFixedSize(45, 45);
    bag->setAlignment(Qt::AlignCenter);
    bag->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("shopping_bag")), 24,
                                       kCheckRowMuted, devicePixelRatioF()));
    row->addWidget(bag);
  }
  QLabel* name = kitTextLabel(product.name, 14, 600, kCheckRowInk, this);
  name->setObjectName(QStringLiteral("productName"));
  name->setWordWrap(true);
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(name, 1);
  price_ =
      kitTextLabel(product.value > 0 ? CurrencyInputMask::formatDouble(product.value) : QString(),
                   14, 500, kCheckRowMuted, this);
  price_->setVisible(product.value > 0);
  row->addWidget(price_);
}

QString ProductCheckRow::priceText() const {
  // isVisibleTo() asks whether the label would show if the row did, so the price is known before
  // the row is on screen; a value of 0 or less gives an empty text.
  return price_->isVisibleTo(this) ? price_->text() : QString();
}

// Emits no selectionChanged, so the owner may call it from its handler of that signal.
void ProductCheckRow::setSelected(bool selected) {
  product_.isSelected = selected;
  check_->setChecked(selected);
}

void ProductCheckRow::paintEvent(QPaintEvent*) {
  // A flat card with a divider under it.
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.fillRect(QRect(0, height() - 1, width(), 1), kCheckRowDivider);
}

}  // namespace zunaro
