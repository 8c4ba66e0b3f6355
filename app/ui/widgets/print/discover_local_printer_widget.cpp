/*
 * Lists the printers held by LocalPrinterProvider and leads from a chosen one to its settings
 * form. discover() only starts a listing; the result comes back through the provider's changed
 * signal, on which refresh() reads the provider again and picks one of four stacked pages.
 * rebuildTiles() turns the list into plain widgets, whose clicks arrive in eventFilter() and go on
 * to openConfigurePrinter() with the name stored on the tile. The provider is not taken over here
 * but watched through a QPointer, so refresh(), discover() and openConfigurePrinter() test it
 * before use.
 */
#include "widgets/print/discover_local_printer_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

#include "provider/configure_local_printer_widget_provider.h"
#include "provider/local_printer_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/first_show.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/print/configure_local_printer_widget.h"
#include "widgets/print/discovery_dialog.h"
#include "widgets/print/printer_form_parts.h"

namespace zunaro {
namespace {

using namespace printer_form;

// Key of the dynamic property that carries a printer's name on its tile. rebuildTiles() writes it
// and compares against it, and eventFilter() reads it back to know which printer was clicked.
const char* const kTilePrinterName = "printerName";

KitFlatButton* localDiscoveryButton(const QString& text, QWidget* parent) {
  KitFlatButton::Look look;
  look.themeFill = KitThemeColor::secondary();
  look.icon = KitIcon::Refresh;
  look.height = 44;
  look.textSize = 15;
  return new KitFlatButton(text, look, parent);
}

// A centred column of a state: icon, text, button.
QWidget* localDiscoveryState(const QString& icon, const QColor& colour, QLabel** text,
                             KitFlatButton* button, QWidget* parent) {
  // The label is handed back through `text` with no content yet: the error page gets its words on
  // each refresh(), the empty page once in the constructor. The equal stretches above and below
  // keep the group centred in height.
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(14);
  column->addStretch(1);
  column->addWidget(kitIconLabel(icon, 56, colour, view), 0, Qt::AlignHCenter);
  *text = bodyText(QString(), 15, colour, view);
  (*text)->setAlignment(Qt::AlignCenter);
  column->addWidget(*text);
  // The callers create the button without a parent, so the page adopts it here and deletes it with
  // itself.
  button->setParent(view);
  column->addWidget(button, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return view;
}

}  // namespace

DiscoverLocalPrinterWidget::DiscoverLocalPrinterWidget(LocalPrinterProvider* provider,
                                                       Feedback* feedback,
                                                       std::function<void()> onSaved,
                                                       QWidget* parent)
    : QWidget(parent), provider_(provider), feedback_(feedback), onSaved_(std::move(onSaved)) {
  // The pages must all exist before refresh() runs at the end, as it selects one of them and may
  // write to errorText_ and tileLayout_.
  setObjectName(QStringLiteral("discoverLocalPrinterWidget"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(20, 14, 10, 14);
  headerRow->setSpacing(10);
  headerRow->addWidget(kitIconLabel(QStringLiteral("print"), 24, kInk, header));
  QLabel* title = kitTextLabel(Translations::tr("impressoras_disponiveis"), 18, 600, kInk, header);
  headerRow->addWidget(title, 1);
  KitIconButton::Options closeOptions;
  closeOptions.symbol = KitIcon::Close;
  closeOptions.tooltip = Translations::tr("fechar");
  // The widget does not close anything itself. The dialog built by openDiscoveryDialog() listens
  // to this signal and closes.
  closeOptions.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* close = new KitIconButton(closeOptions, header);
  close->setObjectName(QStringLiteral("closeLocalDiscovery"));
  close_ = close;
  headerRow->addWidget(close);
  column->addWidget(header);

  stack_ = new QStackedWidget(this);
  auto* busy = new QWidget(stack_);
  auto* busyColumn = new QVBoxLayout(busy);
  auto* bar = new QProgressBar(busy);
  // An equal minimum and maximum of 0 put QProgressBar in its busy mode, since the listing reports
  // no share of work done.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedSize(160, 6);
  busyColumn->addWidget(bar, 0, Qt::AlignCenter);
  progress_ = busy;

  KitFlatButton* retry = localDiscoveryButton(Translations::tr("tentar_novamente"), nullptr);
  retry->setObjectName(QStringLiteral("retryDiscovery"));
  connect(retry, &QAbstractButton::clicked, this, &DiscoverLocalPrinterWidget::discover);
  error_ = localDiscoveryState(QStringLiteral("warning"), KitTheme::current().error, &errorText_,
                               retry, stack_);
  errorText_->setObjectName(QStringLiteral("discoveryErrorText"));

  QLabel* emptyText = nullptr;
  KitFlatButton* again = localDiscoveryButton(Translations::tr("buscar_novamente"), nullptr);
  again->setObjectName(QStringLiteral("searchAgain"));
  connect(again, &QAbstractButton::clicked, this, &DiscoverLocalPrinterWidget::discover);
  empty_ = localDiscoveryState(QStringLiteral("print_disabled"), kGrey, &emptyText, again, stack_);
  emptyText->setText(Translations::tr("nenhuma_impressora_encontrada"));

  list_ = new QWidget(stack_);
  auto* listColumn = new QVBoxLayout(list_);
  listColumn->setContentsMargins(16, 8, 16, 16);
  listColumn->setSpacing(8);
  auto* info = new QHBoxLayout;
  info->setSpacing(8);
  info->addWidget(kitIconLabel(QStringLiteral("info"), 20, kGrey, list_), 0, Qt::AlignTop);
  info->addWidget(
      bodyText(Translations::tr("descricao_impressora_local_deve_ser_instalada"), 13, kGrey, list_),
      1);
  KitIconButton::Options updateOptions;
  updateOptions.symbol = KitIcon::Refresh;
  updateOptions.tooltip = Translations::tr("atualizar");
  // The refresh, retry and search again buttons all lead to discover(), so each shows its result
  // through the same refresh() path.
  updateOptions.onPressed = [this] { discover(); };
  auto* update = new KitIconButton(updateOptions, list_);
  update->setObjectName(QStringLiteral("refreshDiscovery"));
  info->addWidget(update, 0, Qt::AlignTop);
  listColumn->addLayout(info);
  auto* scroll = new QScrollArea(list_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* tiles = new QWidget;
  tileLayout_ = new QVBoxLayout(tiles);
  tileLayout_->setContentsMargins(0, 0, 0, 0);
  tileLayout_->setSpacing(6);
  // This trailing stretch pushes the tiles to the top and stays the last layout item;
  // rebuildTiles() relies on that when it inserts at count() - 1.
  tileLayout_->addStretch(1);
  scroll->setWidget(tiles);
  listColumn->addWidget(scroll, 1);

  stack_->addWidget(progress_);
  stack_->addWidget(error_);
  stack_->addWidget(empty_);
  stack_->addWidget(list_);
  // Keeps the body from collapsing on the pages that hold little more than an icon and a button.
  stack_->setMinimumHeight(320);
  column->addWidget(stack_, 1);

  if (provider_) {
    connect(provider_.data(), &NotifierDefault::changed, this,
            &DiscoverLocalPrinterWidget::refresh);
  }
  // Shows what the provider already holds, such as a list from an earlier listing, before the
  // first show starts a new one.
  refresh();
  afterFirstShow(this, [this] { discover(); });
}

// Starts the listing without waiting for it. Nothing is read here, because the provider may only
// have its result later.
void DiscoverLocalPrinterWidget::discover() {
  if (provider_) fireAndForget(provider_->discoverPrinters());
}

// Chooses the page by priority: loading first, then an error, then an empty list, and the tiles
// last. A repeated search therefore covers an old error or list while it runs, and an error hides
// printers that are still in the list. Without a provider the last page stays.
void DiscoverLocalPrinterWidget::refresh() {
  if (!provider_) return;
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(progress_);
  } else if (!provider_->errorMessage().isEmpty()) {
    errorText_->setText(provider_->errorMessage());
    stack_->setCurrentWidget(error_);
  } else if (provider_->availablePrinters().isEmpty()) {
    stack_->setCurrentWidget(empty_);
  } else {
    rebuildTiles();
    stack_->setCurrentWidget(list_);
  }
}

// Makes the tiles match the provider's list, and leaves them alone when nothing visible changed,
// so a mere change signal does not rebuild the list. Expects a live provider, which refresh() has
// checked.
void DiscoverLocalPrinterWidget::rebuildTiles() {
  const QList<InstalledPrinter>& printers = provider_->availablePrinters();
  // Size, order, name and location must all agree. With tiles A, B and a new list B, A the sizes
  // match but the first name differs, so both tiles are made again.
  bool same = tiles_.size() == printers.size();
  for (int i = 0; same && i < tiles_.size(); ++i) {
    same = tiles_.at(i)->property(kTilePrinterName).toString() == printers.at(i).name &&
           tiles_.at(i)->property("location").toString() == printers.at(i).location;
  }
  if (same) return;
  // deleteLater() keeps an old tile alive until control is back in the event loop, in case the
  // rebuild was reached from that tile's own event. Clearing tiles_ at once makes eventFilter()
  // ignore late clicks on it.
  for (QWidget* tile : tiles_) tile->deleteLater();
  tiles_.clear();
  for (const InstalledPrinter& printer : printers) {
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("installedPrinterTile"));
    tile->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the tile's object name, so the border and background do not spread to the
    // labels inside it.
    tile->setStyleSheet(QStringLiteral(
        "#installedPrinterTile{background:white;border:1px solid #E2E5EA;border-radius:10px;}"));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setProperty(kTilePrinterName, printer.name);
    tile->setProperty("location", printer.location);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(12);
    row->addWidget(kitIconLabel(QStringLiteral("print"), 24, kInk, tile));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* name = kitTextLabel(printer.name, 15, 600, kInk, tile);
    name->setObjectName(QStringLiteral("tileName"));
    names->addWidget(name);
    if (!printer.location.isEmpty()) {
      QLabel* location = kitTextLabel(printer.location, 13, 400, kGrey, tile);
      location->setObjectName(QStringLiteral("tileLocation"));
      names->addWidget(location);
    }
    row->addLayout(names, 1);
    row->addWidget(kitIconLabel(QStringLiteral("chevron_right"), 22, kGrey, tile));
    // A plain QWidget has no clicked signal, so this widget watches the tile's events instead.
    tile->installEventFilter(this);
    // Inserts before the trailing stretch: with two tiles and the stretch, count() is 3 and the
    // new tile goes in at index 2, below both.
    tileLayout_->insertWidget(tileLayout_->count() - 1, tile);
    tiles_.append(tile);
  }
}

// Treats a left button release inside a current tile as a click. Dragging off the tile before
// letting go cancels it, because the position is then outside the tile's rectangle. Other events
// go on to the base class.
bool DiscoverLocalPrinterWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* tile = qobject_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (tile != nullptr && tiles_.contains(tile) && mouse->button() == Qt::LeftButton &&
        tile->rect().contains(mouse->position().toPoint())) {
      openConfigurePrinter(tile->property(kTilePrinterName).toString());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DiscoverLocalPrinterWidget::openConfigurePrinter(const QString& printerName) {
  // One sheet at a time: sheet_ is a QPointer, so it turns null by itself once the sheet is
  // deleted and a tile can open the next one.
  if (!provider_ || sheet_) return;
  QPointer<DiscoverLocalPrinterWidget> self(this);
  // The saved callback has to close a sheet that does not exist until the holder is built. The
  // shared pointer bridges that: the callback captures it empty, and it is filled once the sheet
  // is open.
  auto sheetGuard = std::make_shared<QPointer<BottomSheetDialog>>();
  auto* holder = new ConfigureLocalPrinterWidgetProvider(
      provider_.data(), feedback_,
      [self, sheetGuard] {
        // The sheet, then this dialog, then the opener's callback.
        if (*sheetGuard) (*sheetGuard)->close();
        // Closing the sheet may have run other code, and the dialog may be gone by the time a save
        // ends. In that case the opener's callback is not run.
        if (!self) return;
        // Copied out first, because closeRequested closes the dialog that owns this widget and the
        // member must not be needed after that.
        const std::function<void()> onSaved = self->onSaved_;
        Q_EMIT self->closeRequested();
        if (onSaved) onSaved();
      },
      printerName);
  sheet_ = openConfigureLocalPrinter(this, holder);
  *sheetGuard = sheet_;
}

KitDialog* openDiscoverLocalPrinter(QWidget* context, LocalPrinterProvider* provider,
                                    Feedback* feedback, std::function<void()> onSaved) {
  // Capturing by reference and moving `onSaved` work because openDiscoveryDialog() calls the maker
  // exactly once, before it returns. The share of 0.8 caps the card at 720 in a window 900 high.
  return printer_form::openDiscoveryDialog<DiscoverLocalPrinterWidget>(
      context, QStringLiteral("discoverLocalPrinterDialog"), 700, 0.8, [&](QWidget* card) {
        return new DiscoverLocalPrinterWidget(provider, feedback, std::move(onSaved), card);
      });
}

}  // namespace zunaro
