/*
 * Builds a dialog of three sort rows and a confirm button around a provider that holds the
 * selection. A click on a row only writes its type to the provider, and refresh() copies the
 * provider's selection back to the rows, so a row never marks itself. choose() wraps the dialog in
 * a coroutine: it sets the starting type, shows the dialog, and returns what the provider's
 * callback stored, or nothing when that callback never ran.
 */
#include "widgets/orders/order_filter_sort_modal.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

#include "translations/translations.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "provider/order_filter_sort_modal_provider.h"

namespace zunaro {
namespace {

// Plain literals for one row: an icon name, two translation keys and the type the row selects. The
// keys are translated only when the row is built, which lets the table below be constexpr.
struct SortOptionText {
  const char* icon;
  const char* title;
  const char* description;
  OrderSortType type;
};

// The three orders the open orders tab offers; the other sort types belong
// to other lists.
constexpr std::array<SortOptionText, 3> kSortOptions{{
    {"sort_by_alpha", "nome_crescente", "ordenar_pedidos_az", OrderSortType::alphabetical},
    {"calendar", "data_de_cadastro", "ordenar_pela_data_criacao", OrderSortType::createdAt},
    {"table_bar", "mesas_no_topo", "exibir_mesas_antes_demais_pedidos", OrderSortType::tablesFirst},
}};

// The row paints 4 px short of its top and bottom, so 68 leaves an area of 60, and the 44 px tile
// sits in it with 8 px above and below.
constexpr int kSortRowHeight = 68;
constexpr int kSortTile = 44;

// One option: icon tile, title, description and the round mark at the right
// (a 6 px ring when selected, a 2 px one otherwise).
class SortOptionRow : public QAbstractButton {
 public:
  // Both texts are translated once, here, so a row keeps the language it was built in.
  SortOptionRow(const SortOptionText& text, QWidget* parent)
      : QAbstractButton(parent),
        icon_(KitPainting::icon(QString::fromLatin1(text.icon))),
        title_(Translations::tr(QString::fromLatin1(text.title))),
        description_(Translations::tr(QString::fromLatin1(text.description))) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kSortRowHeight);
    setAccessibleName(title_);
    setText(title_);
    setProperty("selected", false);
  }

  void setSelected(bool selected) {
    // refresh() calls this on every row, so rows that did not change skip the repaint.
    if (selected_ == selected) return;
    selected_ = selected;
    setProperty("selected", selected);  // what is drawn, for tests and accessibility tools
    update();
  }
  bool isSelected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const KitTheme& theme = KitTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 4, -1, -4);
    QColor back = selected_ ? theme.outline : QColor(0xF3, 0xF4, 0xF6);
    // A selected row gets a faint wash of the theme colour, a hovered one the full grey, and any
    // other row no background at all.
    back.setAlphaF(selected_ ? 0.08 : (underMouse() ? 1.0 : 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(back);
    painter.drawRoundedRect(area, 10, 10);

    const QColor accent = selected_ ? theme.outline : QColor(0x55, 0x5B, 0x66);
    const QRectF tile(area.left() + 10, area.center().y() - kSortTile / 2.0, kSortTile, kSortTile);
    QColor tileColour = selected_ ? theme.outline : QColor(0xEC, 0xEE, 0xF1);
    if (selected_) tileColour.setAlphaF(0.16);
    painter.setBrush(tileColour);
    painter.drawRoundedRect(tile, 10, 10);
    const double glyph = 24;
    painter.drawPixmap(QPointF(tile.center().x() - glyph / 2, tile.center().y() - glyph / 2),
                       KitPainting::tinted(icon_, glyph, accent, devicePixelRatioF()));

    const double markSize = 22;
    const QRectF mark(area.right() - 12 - markSize, area.center().y() - markSize / 2, markSize,
                      markSize);
    // The path is inset by half the pen, so both marks measure 22 px across: the selected ring
    // leaves a hole of 10 px, the thin one a hole of 18.
    const double ring = selected_ ? 6 : 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(selected_ ? theme.outline : QColor(0xB8, 0xBD, 0xC6), ring));
    painter.drawEllipse(mark.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));

    const double textLeft = tile.right() + 14;
    // The text fills what lies between tile and mark. In a row 396 wide the tile ends at 55, the
    // text starts at 69 and the mark at 361, which leaves 361 - 12 - 69 = 280 px.
    const QRectF textBox(textLeft, area.top() + 10, mark.left() - 12 - textLeft,
                         area.height() - 20);
    painter.setPen(selected_ ? theme.outline : QColor::fromRgba(0xFF232323));
    painter.setFont(KitPainting::font(15, 600));
    // The title sits at the bottom of the upper half and the description at the top of the lower
    // half, so the pair stays centred. Eliding needs the font set first, because the painter's
    // metrics follow it; it keeps long translations from running under the mark.
    painter.drawText(
        textBox.adjusted(0, 0, 0, -textBox.height() / 2),
        Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(title_, Qt::ElideRight, int(textBox.width())));
    painter.setPen(QColor(0x6B, 0x72, 0x80));
    painter.setFont(KitPainting::font(13));
    painter.drawText(
        textBox.adjusted(0, textBox.height() / 2 + 2, 0, 0),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(description_, Qt::ElideRight, int(textBox.width())));
  }

  // The hover background is read from underMouse() while painting, so entering and leaving must
  // each ask for a repaint.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  QIcon icon_;
  QString title_;
  QString description_;
  bool selected_{false};
};

}  // namespace

OrderFilterSortModal::OrderFilterSortModal(OrderFilterSortModalProvider* provider, QWidget* parent)
    : HolderView(provider, "orderFilterSortModal", parent) {
  setBarrierDismissible(true);
  card()->setFixedWidth(440);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(22, 16, 22, 22);
  layout->setSpacing(8);

  auto* header = new QHBoxLayout();
  header->setSpacing(10);
  QLabel* sortIcon = kitIconLabel(QStringLiteral("sort"), 24, KitThemeColor::primary(), card());
  header->addWidget(sortIcon);
  auto* title = new QLabel(Translations::tr(QStringLiteral("definir_ordenacao")), card());
  title->setObjectName(QStringLiteral("title"));
  title->setTextFormat(Qt::PlainText);
  title->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: 600; color: #232323;"));
  header->addWidget(title, 1);
  auto* close = new QToolButton(card());
  close->setObjectName(QStringLiteral("close"));
  close->setIcon(kitIcon(KitIcon::Close, QColor(0x55, 0x5B, 0x66), 22));
  close->setIconSize(QSize(22, 22));
  close->setAutoRaise(true);
  close->setCursor(Qt::PointingHandCursor);
  close->setAccessibleName(Translations::tr(QStringLiteral("fechar")));
  // Rejecting bypasses the provider's callback, so choose() completes with nothing.
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  layout->addLayout(header);
  layout->addWidget(new AppDivider(card()));
  layout->addSpacing(4);

  for (const SortOptionText& option : kSortOptions) {
    auto* row = new SortOptionRow(option, card());
    // The name and the property both hold the type's wire form; refresh() compares the property
    // with the provider's selection to find the row to mark.
    row->setObjectName(QStringLiteral("sort_") + toWire(option.type));
    row->setProperty("sortType", toWire(option.type));
    connect(row, &QAbstractButton::clicked, this, [this, type = option.type] {
      if (provider_) provider_->setSelected(type);
    });
    layout->addWidget(row);
    rows_.append(row);
  }
  layout->addSpacing(10);

  ButtonApp::Options search;
  search.text = Translations::tr(QStringLiteral("buscar"));
  // The button does not close the dialog itself: the provider's callback, set in choose(), stores
  // the type and accepts.
  search.onPressed = holderAction(provider_.data(), &OrderFilterSortModalProvider::selectSort);
  auto* apply = new ButtonApp(std::move(search), card());
  apply->setObjectName(QStringLiteral("buscar"));
  layout->addWidget(apply);

  // Linked after the rows are built, because refresh() walks rows_ and would mark nothing while it
  // is empty.
  holderLink_.follow(this, provider_.data(), &OrderFilterSortModal::refresh);
}

void OrderFilterSortModal::refresh() {
  if (!provider_) return;
  // Not findChildren<SortOptionRow*>: the row has no meta-object of its own,
  // so that would match every button of the card.
  for (QAbstractButton* button : rows_) {
    // The cast holds because the constructor puts nothing but SortOptionRow objects into rows_.
    auto* row = static_cast<SortOptionRow*>(button);
    row->setSelected(row->property("sortType").toString() == toWire(provider_->selected()));
  }
}

QCoro::Task<std::optional<OrderSortType>> OrderFilterSortModal::choose(DialogService& dialogs,
                                                                       OrderSortType current) {
  auto* provider = new OrderFilterSortModalProvider();
  // Set before the dialog is built, so the rows start from the type in force.
  provider->setSelected(current);
  auto* dialog = new OrderFilterSortModal(provider);
  // Shared with the callback, which may outlive this frame's dialog pointer.
  auto chosen = std::make_shared<std::optional<OrderSortType>>();
  // Becomes null when the dialog is destroyed, so a late callback still stores its type but does
  // not touch a dead dialog.
  QPointer<OrderFilterSortModal> guard(dialog);
  provider->setOnSelect([chosen, guard](OrderSortType type) {
    *chosen = type;
    // Accepting ends the wait below; the type is stored first, so it is there when the coroutine
    // resumes.
    if (guard) guard->accept();
  });
  QCoro::Task<int> shown = dialogs.show(dialog);
  co_await std::move(shown);
  // The dialog's own result code is not used: an empty value already means that nothing was
  // confirmed.
  co_return *chosen;
}

}  // namespace zunaro
