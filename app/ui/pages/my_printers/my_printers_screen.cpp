/*
 * Builds a scrolling page of printer cards with a header, an empty notice and two add buttons, and
 * keeps it in step with its provider. The constructor lays out the widgets once and connects the
 * changed signals of the provider and the session to refresh(). From there data flows one way:
 * refresh() reads the entries to show, switches between the notice and the grid, and lets the grid
 * reuse the cards whose key is unchanged. Actions flow back as calls on the provider started
 * through fireAndForget, and the page is redrawn on the next changed signal.
 */
#include "pages/my_printers/my_printers_screen.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "interface/bluetooth_provider_interface.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/auto_print_provider.h"
#include "provider/local_printer_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/first_show.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/print/card_list_printers.h"

namespace zunaro {
namespace {

const QColor kMyPrintersInk = QColor::fromRgba(0xFF232323);
constexpr int kTwoColumnsAbove = 800;
constexpr int kGap = 10;
// Width over height: a card 405 wide is 150 high.
constexpr double kRatio = 2.7;

}  // namespace

// The column function reads threeColumnsAbove_, which is set only after the CardGrid base is
// built, so it gives a valid answer only once this constructor's member has been initialised.
MyPrintersGrid::MyPrintersGrid(QWidget* parent, int threeColumnsAbove)
    : CardGrid({[this](int width) { return columnsFor(width); }, kRatio, kGap}, parent),
      threeColumnsAbove_(threeColumnsAbove) {
  setObjectName(QStringLiteral("myPrintersGrid"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The number of rows depends on the width, so the layout has to ask for the height of a given
  // width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setOwnHeightsInOneColumn(true);
  setHintWidth(320);
}

// Both limits are exclusive and the larger count is tested first. With threeColumnsAbove_ at 1000,
// a width of 1200 gives 3 columns, 1000 gives 2 and 800 gives 1. A limit of 0 switches the third
// column off.
int MyPrintersGrid::columnsFor(int width) const {
  if (threeColumnsAbove_ > 0 && width > threeColumnsAbove_) return 3;
  return width > kTwoColumnsAbove ? 2 : 1;
}

// Hides the base's cards(), which returns plain widgets; code in this class that needs those has
// to name CardGrid explicitly.
QList<CardListPrinters*> MyPrintersGrid::cards() const {
  return cardsAs<CardListPrinters>();
}

// Indexes the present cards by key, then walks the new entries in order and takes a matching card
// or builds one. A kept card also keeps the callbacks it was built with, so onDelete and onEdit
// must do the same thing on each call; those from refresh() capture nothing but the screen.
void MyPrintersGrid::showPrinters(const QList<MyPrinterEntry>& entries,
                                  const PrinterAction& onDelete, const PrinterAction& onEdit) {
  QHash<QString, QWidget*> kept;
  const QList<QWidget*>& shown = CardGrid::cards();
  // Cards and keys are parallel lists; stopping at the shorter one keeps the index valid in both.
  for (int i = 0; i < shown.size() && i < cardKeys_.size(); ++i) {
    kept.insert(cardKeys_.at(i), shown.at(i));
  }
  QStringList keys;
  QList<QWidget*> cards;
  keys.reserve(entries.size());
  cards.reserve(entries.size());
  for (const MyPrinterEntry& entry : entries) {
    // Part of the key because the callbacks below hold it. When the entry before it is deleted, an
    // entry moves from position 1 to 0, its key changes and its card is rebuilt with the new
    // position.
    const int position = entry.position;
    // The kind is part of the key: a server and a local printer may share
    // a position and everything else.
    const QString key = entry.printer.printerType + u':' + QString::number(position) + u':' +
                        QString::fromStdString(writeJson(entry.printer.toMap()));
    // take() removes the card from the hash, so one widget can't be placed twice in the new list;
    // an unknown key gives null and leads to a new card.
    if (QWidget* card = kept.take(key)) {
      cards.append(card);
    } else {
      // The callbacks are copied into the lambdas, since the references given to this method may
      // be to temporaries that end with the call.
      cards.append(new CardListPrinters(
          entry.printer,
          [onDelete, position](const Printer& printer) { onDelete(printer, position); },
          [onEdit, position](const Printer& printer) { onEdit(printer, position); }));
    }
    keys.append(key);
  }
  // Stored in the order of the cards, which the next call relies on to pair them by index.
  cardKeys_ = keys;
  setCards(std::move(cards));
}

// The provider is created without an owner here; the constructor below makes the screen its
// parent.
MyPrintersScreen::MyPrintersScreen(AppScope& scope, QWidget* parent)
    : MyPrintersScreen(
          new MyPrintersScreenProvider(scope.authProvider(), &scope.get<LocalPrinterProvider>(),
                                       &scope.get<BluetoothProviderBase>(), &scope.get<Feedback>(),
                                       &scope.get<AutoPrintProvider>()),
          &scope.get<Feedback>(), toolbarDepsFrom(scope), parent) {}

// QWidget is the first base, so `this` is already a working widget when PrinterDialogsHost
// receives it.
MyPrintersScreen::MyPrintersScreen(MyPrintersScreenProvider* provider, Feedback* feedback,
                                   ToolbarDeps toolbarDeps, QWidget* parent)
    : QWidget(parent), PrinterDialogsHost(this, feedback), provider_(provider) {
  setObjectName(QStringLiteral("myPrintersScreen"));
  provider_->setParent(this);
  // Set before a button or card exists that could make the provider open a dialog.
  provider_->setDialogs(this);
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("minhas_impressoras");
  toolbar.deps = toolbarDeps;
  QVBoxLayout* column = toolbarColumn(this, toolbar);

  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Has no parent until setWidget() below hands it to the scroll area, which then owns it.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("myPrintersPage"));
  auto* centre = new QHBoxLayout(page);
  centre->setContentsMargins(16, 16, 16, 24);
  auto* content = new QWidget(page);
  // The cap lies above kTwoColumnsAbove, so two columns remain reachable; in a wider window the
  // layout centres the content.
  content->setMaximumWidth(1100);
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(16);

  auto* header = new QWidget(content);
  header->setObjectName(QStringLiteral("myPrintersHeader"));
  // Lets a plain QWidget paint the style sheet's box. The rule selects by object name so that the
  // labels inside don't get the border too.
  header->setAttribute(Qt::WA_StyledBackground, true);
  header->setStyleSheet(QStringLiteral(
      "#myPrintersHeader{background:white;border:1px solid #E2E5EA;border-radius:14px;}"));
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(18, 16, 18, 16);
  headerColumn->setSpacing(8);
  auto* headerRow = new QHBoxLayout;
  headerRow->setSpacing(10);
  headerRow->addWidget(kitIconLabel(QStringLiteral("print"), 26, kMyPrintersInk, header));
  headerRow->addWidget(
      kitTextLabel(Translations::tr("minhas_impressoras"), 18, 600, kMyPrintersInk, header), 1);
  headerColumn->addLayout(headerRow);
  QLabel* description = kitTextLabel(Translations::tr("minhas_impressoras_descricao"), 14, 400,
                                     QColor::fromRgba(0xFF5A5A5A), header);
  description->setWordWrap(true);
  headerColumn->addWidget(description);
  body->addWidget(header);

  EmptyPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::Receipt;
  emptyOptions.title = Translations::tr("nenhuma_impressora_local_configurada");
  emptyOptions.message = Translations::tr("nenhuma_impressora_local_configurada_descricao");
  empty_ = new EmptyPage(emptyOptions, content);
  empty_->setObjectName(QStringLiteral("myPrintersEmpty"));
  empty_->setMinimumHeight(320);
  body->addWidget(empty_);
  grid_ = new MyPrintersGrid(content);
  body->addWidget(grid_);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  // Side by side, sharing the width.
  const auto addButton = [buttons, content](const char* key, const QColor& colour, const char* icon,
                                            std::function<void()> onPressed, const char* name) {
    ButtonApp::Options options;
    options.text = Translations::tr(key);
    options.color = colour;
    options.icon = KitPainting::icon(QLatin1String(icon));
    options.iconSize = 22;
    options.onPressed = std::move(onPressed);
    auto* button = new ButtonApp(options, content);
    button->setObjectName(QLatin1String(name));
    buttons->addWidget(button, 1);
    return button;
  };
  const KitTheme& theme = KitTheme::current();
  addBluetooth_ = addButton(
      "add_bluetooth", theme.secondary, "bluetooth",
      [this] { fireAndForget(provider_->openBluetoothPrinter()); }, "addBluetooth");
  // A theme without a valid tertiary colour gives both buttons the secondary one.
  addLocal_ = addButton(
      "add_local", theme.tertiary.isValid() ? theme.tertiary : theme.secondary, "cable",
      [this] { fireAndForget(provider_->openLocalPrinter()); }, "addLocal");
  body->addLayout(buttons);
  body->addStretch(1);

  centre->addWidget(content, 1);
  scroll_->setWidget(page);
  column->addWidget(scroll_, 1);

  connect(provider_, &NotifierDefault::changed, this, &MyPrintersScreen::refresh);
  // There may be no session object; with one, its changes redraw the list as well.
  if (AuthProvider* auth = provider_->auth()) {
    connect(auth, &NotifierDefault::changed, this, &MyPrintersScreen::refresh);
  }
  // Gives the page a proper state before loading starts, from whatever the provider already holds.
  refresh();
  afterFirstShow(this, [this] { fireAndForget(provider_->loadPrinters()); });
}

// Runs on each change signal, so it must be cheap to repeat: the notice and the grid exclude each
// other, and unchanged cards survive. An empty list is still passed on, so that the grid drops its
// old cards.
void MyPrintersScreen::refresh() {
  const QList<MyPrinterEntry> shown = provider_->shownPrinters();
  empty_->setVisible(shown.isEmpty());
  grid_->setVisible(!shown.isEmpty());
  grid_->showPrinters(
      shown,
      [this](const Printer& printer, int position) {
        fireAndForget(provider_->deletePrinter(printer, position));
      },
      [this](const Printer& printer, int position) {
        fireAndForget(provider_->openEditPrinter(printer, position));
      });
}

}  // namespace zunaro
