/*
 * Shows the tables as a grid of self-painted cards, from which a table's QR poster or its edit
 * sheet is opened. The provider holds the records; on its changes refresh() picks the page to show
 * and syncCards() matches the cards to the records by id. A card only emits signals: the screen
 * looks the id up again and calls the provider, which reaches dialogs and links through the
 * functions made in tableQrDepsFrom(). Both constructors set provider_ and then call build(),
 * which relies on it. Card and button faces are shared between cards through QPixmapCache.
 */
#include "pages/online_menu/generate_table_qr_screen.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/new_order_widget_provider.h"
#include "provider/theme_provider.h"
#include "service/api/api.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon_text.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/orders/new_order_widget.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

constexpr double kTableCardRadius = 14;
constexpr int kTableMarkCircle = 50;
constexpr int kTableMarkIcon = 30;
constexpr int kTableButtonHeight = 40;
constexpr int kTableCardPadding = 14;

}  // namespace

// --- the card ----------------------------------------------------------------

namespace {

constexpr int kTableEditSide = 32;  // a 20 px pencil in 6 px of padding

// Used for painting and for hit tests alike, so both stay in agreement. A card of 200 x 220 gives
// a button at (14, 166) of 172 x 40; a card narrower than its padding gives width 0, not a
// negative one.
QRect tableQrButtonArea(const QSize& card) {
  return {kTableCardPadding, card.height() - kTableCardPadding - kTableButtonHeight,
          std::max(0, card.width() - 2 * kTableCardPadding), kTableButtonHeight};
}

// Keeps 6 pixels to the top and right edges: on a card 200 wide the area starts at x 162.
QRect tableEditArea(const QSize& card) {
  return {card.width() - kTableEditSide - 6, 6, kTableEditSide, kTableEditSide};
}

// Shadow, white face, tinted circle with the table mark and the pencil: the
// same on every card of a size, drawn once and kept.
QPixmap tableQrCardFace(const QSize& size, const QColor& primary, qreal ratio) {
  // Size, colour and ratio are what the picture depends on. A further input to the drawing has to
  // join the key, or cards would share a wrong picture.
  const QString key = QStringLiteral("table_qr_face:%1x%2:%3:%4")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(primary.rgba(), 0, 16)
                          .arg(ratio);
  QPixmap face;
  if (QPixmapCache::find(key, &face)) return face;
  // Rounded up so that no edge is cut: 201 x 221 at ratio 1.5 gives 302 x 332. The minimum of 1
  // keeps the image valid for painting on a card without a size.
  QImage image(std::max(1, int(std::ceil(size.width() * ratio))),
               std::max(1, int(std::ceil(size.height() * ratio))),
               QImage::Format_ARGB32_Premultiplied);
  // Set before painting, so that the code below draws in logical units.
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    // Lives in its own block so that it has finished before the image is converted.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The face is inset to leave room for the shadow inside the pixmap, with most of it at the
    // bottom.
    const QRectF card = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(3, 2, -3, -4);
    KitPainting::paintShadow(painter, card, kTableCardRadius, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, kTableCardRadius, kTableCardRadius);
    // The circle starts 14 + 8 = 22 from the top. paintEvent() repeats this sum to place the name
    // below it, so the two must change together.
    const QRectF circle(size.width() / 2.0 - kTableMarkCircle / 2.0, kTableCardPadding + 8,
                        kTableMarkCircle, kTableMarkCircle);
    painter.setBrush(kit::withAlpha(primary, 0.1));
    painter.drawEllipse(circle);
    painter.drawPixmap(QPointF(circle.center().x() - kTableMarkIcon / 2.0,
                               circle.center().y() - kTableMarkIcon / 2.0),
                       KitPainting::tinted(KitPainting::icon(QStringLiteral("table_bar")),
                                           kTableMarkIcon, primary, ratio));
    // The pencil of 20 sits 6 pixels inside the area of 32, which centres it.
    const QRect edit = tableEditArea(size);
    painter.drawPixmap(QPointF(edit.x() + 6, edit.y() + 6),
                       KitPainting::tinted(KitPainting::icon(QStringLiteral("edit")), 20,
                                           QColor::fromRgba(0xFF5F5F5F), ratio));
  }
  face = QPixmap::fromImage(image);
  face.setDevicePixelRatio(ratio);
  QPixmapCache::insert(key, face);
  return face;
}

// The "gerar_qr_code" button of a width, drawn once and kept.
QPixmap tableQrButtonFace(int width, const QColor& primary, qreal ratio) {
  // The height is a constant and therefore not part of the key.
  const QString key =
      QStringLiteral("table_qr_button:%1:%2:%3").arg(width).arg(primary.rgba(), 0, 16).arg(ratio);
  QPixmap face;
  if (QPixmapCache::find(key, &face)) return face;
  // Keeps the image valid when the card is too narrow to leave the button any width.
  const QSize size(std::max(1, width), kTableButtonHeight);
  QImage image(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 7, 7);
    painter.fillPath(shape, primary);
    KitIconText::Options row;
    row.text = Translations::tr("gerar_qr_code");
    row.style.color = Qt::white;
    row.style.size = 16;
    row.style.weight = 600;
    row.icon = KitPainting::icon(QStringLiteral("qr_code"));
    row.iconSize = 20;
    row.gap = 5;
    KitIconText::paintRow(painter, QRectF(QPointF(0, 0), QSizeF(size)), row, ratio);
  }
  face = QPixmap::fromImage(image);
  face.setDevicePixelRatio(ratio);
  QPixmapCache::insert(key, face);
  return face;
}

}  // namespace

// table_ already holds the record here, so setTable() finds nothing renamed; it is called to
// create the spinner for a table that starts out busy.
CardListTableQrCode::CardListTableQrCode(const Order& table, QColor primary, QWidget* parent)
    : QWidget(parent), table_(table), primary_(std::move(primary)) {
  setObjectName(QStringLiteral("cardListTableQrCode"));
  setFocusPolicy(Qt::TabFocus);
  // Without it, move events would arrive only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setTable(table);
}

// Takes a new record without replacing the widget. The comparisons have to come before the
// assignment, which overwrites the old values.
void CardListTableQrCode::setTable(const Order& table) {
  const bool renamed = table.name != table_.name;
  const bool busyChanged = table.isBusy != table_.isBusy;
  table_ = table;
  // No widget has a width of -1, so the next nameLines() call is forced to break the name again.
  if (renamed) linesWidth_ = -1;
  // The spinner is made for the first busy spell only: most cards never
  // need one.
  if (table_.isBusy && spinner_ == nullptr) {
    spinner_ = new KitSpinner(30, this);
    spinner_->setObjectName(QStringLiteral("tableBusy"));
    // The card may already have its final size, in which case no resize event would come to
    // position the new spinner.
    placeSpinner();
  }
  if (spinner_ != nullptr) spinner_->setVisible(table_.isBusy);
  // The table may turn busy under a resting pointer; this removes the hand cursor without waiting
  // for a mouse move.
  if (table_.isBusy && hovered_ == Spot::qr) setHovered(Spot::none);
  // Other changes to the record are stored but need no repaint, as the card paints only the name
  // and the busy state.
  if (renamed || busyChanged) update();
}

QRect CardListTableQrCode::qrButtonRect() const {
  return tableQrButtonArea(size());
}

QRect CardListTableQrCode::editButtonRect() const {
  return tableEditArea(size());
}

// The pencil is tested first, so it wins where a very low card makes the areas overlap. The button
// counts only while it is shown.
CardListTableQrCode::Spot CardListTableQrCode::spotAt(const QPoint& at) const {
  if (editButtonRect().contains(at)) return Spot::edit;
  if (showsQrButton() && qrButtonRect().contains(at)) return Spot::qr;
  return Spot::none;
}

void CardListTableQrCode::setHovered(Spot spot) {
  // Mouse moves come in quick succession; only a change of spot costs a repaint.
  if (spot == hovered_) return;
  hovered_ = spot;
  if (spot == Spot::none) {
    unsetCursor();
  } else {
    setCursor(Qt::PointingHandCursor);
  }
  update();
}

void CardListTableQrCode::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeSpinner();
}

// Centres the spinner on the place of the button. On a card 220 high, a spinner 30 high gets y 220
// - 14 - 35 = 171, so its middle is at 186, as is that of the button.
void CardListTableQrCode::placeSpinner() {
  if (spinner_ == nullptr) return;
  spinner_->move((width() - spinner_->width()) / 2,
                 height() - kTableCardPadding - (kTableButtonHeight + spinner_->height()) / 2);
}

bool CardListTableQrCode::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (spotAt(help->pos()) == Spot::edit) {
      // Given the pencil's area, the tooltip goes away once the pointer leaves it.
      QToolTip::showText(help->globalPos(), Translations::tr("alterar"), this, editButtonRect());
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(event);
}

void CardListTableQrCode::mouseMoveEvent(QMouseEvent* event) {
  setHovered(spotAt(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void CardListTableQrCode::leaveEvent(QEvent* event) {
  setHovered(Spot::none);
  QWidget::leaveEvent(event);
}

void CardListTableQrCode::mousePressEvent(QMouseEvent* event) {
  // Another mouse button clears the pressed spot, so a mixed press can't end as a click.
  pressed_ = event->button() == Qt::LeftButton ? spotAt(event->position().toPoint()) : Spot::none;
  if (pressed_ != Spot::none) update();
  QWidget::mousePressEvent(event);
}

// A click needs press and release on the same spot; dragging off before letting go cancels it.
void CardListTableQrCode::mouseReleaseEvent(QMouseEvent* event) {
  const Spot pressed = pressed_;
  pressed_ = Spot::none;
  if (pressed != Spot::none) update();
  // The base handler and the reset of pressed_ come before the signals. A receiver may cause this
  // card to be removed, so nothing touches it after the emission.
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || pressed == Spot::none ||
      spotAt(event->position().toPoint()) != pressed) {
    return;
  }
  if (pressed == Spot::qr) {
    Q_EMIT qrRequested();
  } else {
    Q_EMIT editRequested();
  }
}

// The keys stand for the QR button and work only while it is shown. Other keys go to the base,
// which leaves them unaccepted, so F5 still reaches the screen.
void CardListTableQrCode::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && showsQrButton()) {
    Q_EMIT qrRequested();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Breaks the name into at most two lines and remembers them for the current width, so repaints on
// hover don't measure text again.
const QStringList& CardListTableQrCode::nameLines() const {
  if (linesWidth_ == width()) return lines_;
  linesWidth_ = width();
  lines_.clear();
  // Must be the font that paintEvent() uses, or the measured lines would not fit when drawn.
  const QFontMetricsF metrics(KitPainting::font(18, 700));
  const double textWidth = width() - 2.0 * kTableCardPadding;
  QString rest = table_.name.simplified();
  while (!rest.isEmpty() && lines_.size() < 2) {
    // A rest that fits ends the loop, and so does the second line, which takes everything left.
    // Eliding doesn't alter a text that fits.
    if (lines_.size() == 1 || metrics.horizontalAdvance(rest) <= textWidth) {
      lines_ << metrics.elidedText(rest, Qt::ElideRight, textWidth);
      break;
    }
    // Break at the last space that fits.
    int cut = int(rest.size());
    while (cut > 0 && metrics.horizontalAdvance(rest.left(cut)) > textWidth) --cut;
    // If "Mesa da varan" is all that fits of "Mesa da varanda grande", the cut moves from 13 back
    // to the space at 7: the first line is "Mesa da", and "varanda grande" goes to the second.
    const int space = int(rest.left(cut).lastIndexOf(QLatin1Char(' ')));
    // A first word too long for the line has no such space and is cut in the middle.
    if (space > 0) cut = space;
    // Takes at least one character even when none fits, so the first line isn't empty.
    if (cut <= 0) cut = 1;
    lines_ << rest.left(cut);
    rest = rest.mid(cut).trimmed();
  }
  return lines_;
}

// Paints in layers: the cached face, the name, the cached button with its states, then the wash
// over the pencil.
void CardListTableQrCode::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  painter.drawPixmap(0, 0, tableQrCardFace(size(), primary_, ratio));

  // The name, centred, two lines at most with an ellipsis.
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(QColor::fromRgba(0xFF424242));
  painter.setFont(KitPainting::font(18, 700));
  const QFontMetricsF metrics(painter.font());
  // Just below the circle: 14 + 8 + 50 + 12 = 84.
  const double top = kTableCardPadding + 8 + kTableMarkCircle + 12;
  const double bottom = height() - kTableCardPadding - kTableButtonHeight - 8;
  const double textWidth = width() - 2.0 * kTableCardPadding;
  const QStringList& lines = nameLines();
  const double lineHeight = metrics.height();
  // Centres the lines between circle and button. On a card 220 high the space runs from 84 to 158;
  // two lines of 22 leave 30, so the first starts at 99. Text too tall for the space starts at the
  // top instead of moving up into the circle.
  double y = top + std::max(0.0, (bottom - top - lineHeight * lines.size()) / 2);
  for (const QString& line : lines) {
    painter.drawText(QRectF(kTableCardPadding, y, textWidth, lineHeight), Qt::AlignCenter, line);
    y += lineHeight;
  }

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  if (showsQrButton()) {
    const QRect button = qrButtonRect();
    painter.drawPixmap(button.topLeft(), tableQrButtonFace(button.width(), primary_, ratio));
    // Drawn over the shared pixmap, so the cache needs no variant for each state. Pressed takes
    // precedence over hovered.
    if (hovered_ == Spot::qr || pressed_ == Spot::qr) {
      // Hover and press over the button, as the kit's buttons show them.
      painter.setBrush(pressed_ == Spot::qr ? QColor(0, 0, 0, 38) : QColor(255, 255, 255, 26));
      painter.drawRoundedRect(QRectF(button), 7, 7);
    }
    // The ring is on the button because that is what the keys trigger; a busy card shows none.
    if (hasFocus()) {
      painter.setPen(QPen(Qt::white, 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(QRectF(button).adjusted(3, 3, -3, -3), 4, 4);
      painter.setPen(Qt::NoPen);
    }
  }
  if (hovered_ == Spot::edit || pressed_ == Spot::edit) {
    QColor wash = QColor::fromRgba(0xFF5F5F5F);
    wash.setAlphaF(pressed_ == Spot::edit ? 0.22F : 0.12F);
    painter.setBrush(wash);
    painter.drawEllipse(QRectF(editButtonRect()));
  }
}

// Wires the provider to the app's services and dialogs. The dialogs need a widget to open over,
// passed as a shared weak pointer: once the screen is gone, a late call simply returns.
TableQrDeps tableQrDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  TableQrDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  // The session may end before the returned functions do, so the link function checks it on each
  // call.
  QPointer<AuthProvider> session(scope.authProvider());
  deps.tableLink = [session](const QString& tableRef) {
    // Without a session no link can be built, and the caller gets an exception rather than an
    // empty link.
    if (!session) throw std::runtime_error("Nenhuma sessão para o link da mesa");
    return session->user().company.tableLink(tableRef);
  };
  MenuCardDeps card;
  card.session = session.data();
  card.theme = scope.find<ThemeProvider>();
  card.feedback = deps.feedback;
  // The plugins are optional; without a directory the card keeps its default launcher and files.
  if (auto* directory = scope.find<PluginDirectory>()) {
    card.launcher = directory->find<UrlLauncherPlugin>();
    card.files = directory->find<FileSelectorPlugin>();
  }
  deps.openQrCard = [context, card](const QString& link, const QString& tableName) {
    if (!context || !*context) return;
    fireAndForget(Alerts::alertMenuOnline(context->data(), card, link, tableName));
  };
  // Kept as a bare pointer by the sheet function, so the scope has to outlive the returned
  // functions.
  AppScope* where = &scope;
  // With a table the sheet opens for changing it, without one for a new entry. Only the saved
  // record is passed on; the sheet's second result is dropped.
  deps.openSheet = [context, where](const std::optional<Order>& table, TableOnSave onSave) {
    if (!context || !*context) return;
    NewOrderWidget::open(
        context->data(), Translations::tr(table ? "alterar_pedido" : "novo_pedido"),
        NewOrderWidget::services(*where), false,
        [onSave = std::move(onSave)](std::optional<Order> saved, bool) {
          if (onSave) onSave(saved);
        },
        table, OrderTypeEnum::table);
  };
  return deps;
}

GenerateTableQrScreen::GenerateTableQrScreen(AppScope& scope, QWidget* parent) : QWidget(parent) {
  // Made before the provider, whose dialog functions share it.
  auto context = std::make_shared<QPointer<QWidget>>(this);
  provider_ = new GenerateTableQrScreenProvider(tableQrDepsFrom(scope, context));
  if (auto* theme = scope.find<ThemeProvider>()) primary_ = theme->primaryColor();
  build(toolbarDepsFrom(scope));
}

GenerateTableQrScreen::GenerateTableQrScreen(GenerateTableQrScreenProvider* provider,
                                             ToolbarDeps toolbar, QColor primary, QWidget* parent)
    : QWidget(parent), provider_(provider), primary_(std::move(primary)) {
  build(std::move(toolbar));
}

void GenerateTableQrScreen::build(ToolbarDeps toolbarDeps) {
  setObjectName(QStringLiteral("generateTableQrScreen"));
  setFocusPolicy(Qt::StrongFocus);
  // Has to be settled before the first card is made, since each card gets the colour at
  // construction.
  if (!primary_.isValid()) primary_ = KitTheme::current().primary;
  // The screen owns the provider from here on, whichever constructor supplied it.
  provider_->setParent(this);
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("qrcode_por_mesa");
  toolbar.deps = std::move(toolbarDeps);
  QVBoxLayout* column = toolbarColumn(this, std::move(toolbar));

  // Not on RecordListBody: the cards sit side by side in a grid whose columns follow the width.
  DefaultSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 15;
  // The placeholder uses the column count of the widest layout, matching the maximum width set on
  // the stack below.
  skeletonOptions.crossAxisCount = TableQrGrid::columnsFor(1200);
  skeletonOptions.spacing = TableQrGrid::kGap;
  skeletonOptions.childAspectRatio = 1 / 1.1;
  skeleton_ = new DefaultSkeleton(skeletonOptions, this);
  EmptyPageOptions emptyOptions;
  emptyOptions.title = Translations::tr("qrcode_por_mesa");
  emptyOptions.message = Translations::tr("nenhumRegistroEncontradoAdicionarNovo");
  emptyOptions.icon = KitIcon::Inbox;
  empty_ = new EmptyPage(emptyOptions, this);
  empty_->setObjectName(QStringLiteral("tablesEmpty"));

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("tablesScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* holder = new QWidget;
  auto* gridColumn = new QVBoxLayout(holder);
  // The space at the bottom lets the last row scroll clear of the floating add button.
  gridColumn->setContentsMargins(0, 4, 0, 96);
  gridColumn->setSpacing(12);
  grid_ = new TableQrGrid(holder);
  gridColumn->addWidget(grid_);
  loadingMore_ = new LoadingMore(false, holder);
  gridColumn->addWidget(loadingMore_);
  gridColumn->addStretch(1);
  scroll_->setWidget(holder);

  ListPagesOptions pages;
  pages.loading = skeleton_;
  pages.error.message = Translations::tr("erro_carregar_dados_tentar_novamente");
  pages.error.buttonText = Translations::tr("tentar_novamente");
  pages.error.onPressed = [this] { provider_->reload(); };
  pages.empty = empty_;
  pages.content = scroll_;
  stack_ = new ListPages(std::move(pages), this);
  stack_->errorPage()->setObjectName(QStringLiteral("tablesError"));
  // Once the window is wider than this, the surrounding layout centres the pages.
  stack_->setMaximumWidth(1200);
  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 16, 16, 0);
  centre->addWidget(stack_);
  column->addLayout(centre, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  // The pull indicator does not wait for the load.
  new PullToRefresh(scroll_, [this] { provider_->reload(); });

  // Belongs to no layout: it floats over the pages and has to be placed again after each resize.
  add_ = new KitFloatingButton([this] { provider_->newtable(); },
                               Translations::tr("adicionar_produto"), this, QStringLiteral("+"));
  add_->setObjectName(QStringLiteral("addTable"));

  // The grid is laid out by the width of the stack, not by its own, so it has to hear of the
  // stack's resizes.
  stack_->installEventFilter(this);
  // Comes last because refresh() uses the stack, grid, loading row and add button created above.
  holderLink_.follow(this, provider_, &GenerateTableQrScreen::refresh);
}

bool GenerateTableQrScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stack_ && event->type() == QEvent::Resize) grid_->setLayoutWidth(stack_->width());
  // The event is only observed; the stack still has to handle its own resize.
  return QWidget::eventFilter(watched, event);
}

void GenerateTableQrScreen::syncCards() {
  const QList<Order>& items = provider_->items();
  const QList<CardListTableQrCode*> cards = grid_->cards();
  // Cards of the same table stay and show its current record; from the
  // first that differs on, the cards are made again.
  int same = 0;
  // With cards A, B, C and records A, B, D, E the loop stops at 2: A and B are updated in place, C
  // is removed, and D and E get new cards. Loading a further page thus only appends, while a
  // record inserted at the top rebuilds them all.
  while (same < cards.size() && same < items.size() && cards[same]->table().id == items[same].id) {
    cards[same]->setTable(items[same]);
    ++same;
  }
  if (same < cards.size()) grid_->truncate(same);
  for (int i = same; i < items.size(); ++i) {
    auto* card = new CardListTableQrCode(items.at(i), primary_);
    // The handlers capture the id, not the index or the record, because the list may change while
    // the card exists.
    const QString id = items.at(i).id;
    connect(card, &CardListTableQrCode::qrRequested, this, [this, id] {
      // Finds the current record at the time of the click; a negative index means the table has
      // left the list, and nothing happens.
      const int at = provider_->indexOf(id);
      if (at >= 0) fireAndForget(provider_->generateQrCode(provider_->items().at(at)));
    });
    connect(card, &CardListTableQrCode::editRequested, this, [this, id] {
      const int at = provider_->indexOf(id);
      if (at >= 0) provider_->newtable(provider_->items().at(at));
    });
    grid_->append(card);
  }
}

// Runs on the provider's changes and brings the whole screen up to date, cards included, even
// while another page of the stack is showing.
void GenerateTableQrScreen::refresh() {
  stack_->showFor(provider_->isLoading(), provider_->hasError(), !provider_->items().isEmpty());
  syncCards();
  loadingMore_->setVisible(provider_->isLoadingMore());
  // Keeps the floating button above its sibling widgets.
  add_->raise();
  placeAddButton();
}

// build() gives the screen a focus policy so that it can receive this key itself; it also gets it
// from a focused card that didn't use it.
void GenerateTableQrScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    provider_->reload();
    return;
  }
  QWidget::keyPressEvent(event);
}

void GenerateTableQrScreen::placeAddButton() {
  add_->place();
}

void GenerateTableQrScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
