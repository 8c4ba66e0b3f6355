/*
 * Supplies the shared frame of the catalogue pickers: the row, the fixed-height page around a
 * holder, and the dialog that shows it. A picker derived from CatalogPicker adds its bar and its
 * own widgets, then calls addBody and afterwards showRows each time its records change. showRows
 * compares the ids of the rows on show with the current ones, so a row is rebuilt when its record
 * has changed place, not on each refresh.
 */
#include "widgets/catalog/catalog_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "provider/notifier_default.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/picker_pages.h"

namespace zunaro {

namespace {

constexpr int kCatalogPickerHeight = 700;
const QColor kInk = QColor::fromRgba(0xFF232323);

}  // namespace

QLabel* CatalogPickerRow::rowText(const QString& text, int size, int weight, const QColor& colour,
                                  QWidget* parent) {
  // A font and a palette, not a style sheet: a list polishes each row's
  // sheet again on every layout pass.
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(kit::font(size, weight));
  QPalette palette = label->palette();
  // WindowText is the role a QLabel draws its text with; the other roles keep the values copied
  // from the label.
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

CatalogPickerRow::CatalogPickerRow(qint64 id, const QString& icon, int iconSize, int iconWidth,
                                   const QString& name, QWidget* parent)
    : Pressable<QFrame>(parent), id_(id) {
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  line_ = new QHBoxLayout;
  line_->setContentsMargins(8, 8, 8, 8);
  line_->setSpacing(12);
  // The symbol is an emoji: drawn once and shown as a picture, since a
  // label laying it out as text decodes the font's PNG again on every pass.
  QLabel* symbol = rowText(QString(), iconSize, 400, kInk, this);
  // Without an icon the label stays empty but keeps its fixed width, so the names of the rows
  // still line up.
  if (!icon.isEmpty()) symbol->setPixmap(KitPainting::symbol(icon, iconSize, devicePixelRatioF()));
  symbol->setFixedWidth(iconWidth);
  symbol->setAlignment(Qt::AlignCenter);
  line_->addWidget(symbol);
  name_ = rowText(name, 15, 500, kInk, this);
  // The name takes the free width, so what a derived row adds to line() afterwards ends up at the
  // right edge.
  line_->addWidget(name_, 1);
  column->addLayout(line_);
  column->addWidget(new AppDivider(this));
}

CatalogPicker::CatalogPicker(NotifierDefault* holder, const QString& objectName, int bottomMargin,
                             QWidget* parent)
    : QWidget(parent), holder_(holder) {
  setObjectName(objectName);
  // From here on the holder is destroyed with the picker; it must not be null or owned elsewhere.
  holder_->setParent(this);
  setFixedHeight(kCatalogPickerHeight);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, bottomMargin);
  column_->setSpacing(8);
}

void CatalogPicker::addBar(const ToolbarModalOptions& bar) {
  column_->addWidget(new ToolbarModal(bar, this));
}

// Has to run before showRows, emptyPage or errorPage, which use body_ without a check.
PickerBody* CatalogPicker::addBody(PickerBodyOptions options) {
  // Not on RecordListBody: the picker's skeleton and its empty page
  // (EmptyPage) are not the body's kinds.
  body_ = new PickerBody(*holder_, std::move(options), this);
  column_->addWidget(body_, 1);
  return body_;
}

// The cast relies on the rows having been built by `make`, which returns CatalogPickerRow. `idAt`
// is captured by reference and is valid during this call alone.
void CatalogPicker::showRows(int count, const std::function<qint64(int index)>& idAt,
                             const std::function<CatalogPickerRow*(int index)>& make) {
  body_->refresh(
      count,
      [&idAt](QWidget* row, int index) {
        return static_cast<CatalogPickerRow*>(row)->recordId() == idAt(index);
      },
      make);
}

QStackedWidget* CatalogPicker::body() const {
  return body_;
}

EmptyPage* CatalogPicker::emptyPage() const {
  return body_->emptyPage();
}

ErrorPage* CatalogPicker::errorPage() const {
  return body_->errorPage();
}

KitDialog* openCatalogDialog(
    QWidget* parent, const QString& name, int width, int height,
    const std::function<QWidget*(KitDialog* dialog, std::function<void()> close)>& make) {
  return openPickerDialog(parent, name, width, width, [&](KitDialog* dialog) {
    // `make` may store the close callback in something that outlives the dialog; the guard then
    // turns the call into nothing.
    QPointer<KitDialog> guard(dialog);
    QWidget* page = make(dialog, [guard] {
      if (guard) guard->reject();
    });
    page->setFixedHeight(height);
    return page;
  });
}

}  // namespace zunaro
