#include "pages/online_menu/generate_table_qr_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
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
#include "utils/order_utils/order_axis_utils.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/orders/new_order_widget.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

QString tableQrTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

constexpr double kTableCardRadius = 14;
constexpr int kTableMarkCircle = 50;
constexpr int kTableMarkIcon = 30;
constexpr int kTableButtonHeight = 40;
constexpr int kTableCardPadding = 14;

}  // namespace

// --- the card ----------------------------------------------------------------

CardListTableQrCode::CardListTableQrCode(const Order& table, QColor primary, QWidget* parent)
    : QWidget(parent), table_(table), primary_(std::move(primary)) {
  setObjectName(QStringLiteral("cardListTableQrCode"));
  ButtonApp::Options qr;
  qr.text = tableQrTr("gerar_qr_code");
  qr.icon = KitPainting::icon(QStringLiteral("qr_code"));
  qr.iconSize = 20;
  qr.color = primary_;
  qr.textColor = Qt::white;
  qr.height = kTableButtonHeight;
  qr.onPressed = [this] { Q_EMIT qrRequested(); };
  qr_ = new ButtonApp(std::move(qr), this);
  qr_->setObjectName(QStringLiteral("generateQrCode"));
  KitIconButton::Options edit;
  edit.icon = KitPainting::icon(QStringLiteral("edit"));
  edit.size = 20;
  edit.color = QColor::fromRgba(0xFF5F5F5F);
  edit.tooltip = tableQrTr("alterar");
  edit.onPressed = [this] { Q_EMIT editRequested(); };
  edit_ = new KitIconButton(std::move(edit), this);
  edit_->setObjectName(QStringLiteral("editTable"));
  setTable(table);
}

void CardListTableQrCode::setTable(const Order& table) {
  const bool renamed = table.name != table_.name;
  table_ = table;
  // The spinner is made for the first busy spell only: most cards never
  // need one.
  if (table_.isBusy && spinner_ == nullptr) {
    spinner_ = new KitSpinner(30, this);
    spinner_->setObjectName(QStringLiteral("tableBusy"));
    place();
  }
  qr_->setVisible(!table_.isBusy);
  if (spinner_ != nullptr) spinner_->setVisible(table_.isBusy);
  if (renamed) update();
}

void CardListTableQrCode::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void CardListTableQrCode::place() {
  const int inner = width() - 2 * kTableCardPadding;
  qr_->setGeometry(kTableCardPadding, height() - kTableCardPadding - kTableButtonHeight,
                   std::max(0, inner), kTableButtonHeight);
  if (spinner_ != nullptr) {
    spinner_->move((width() - spinner_->width()) / 2,
                   height() - kTableCardPadding - (kTableButtonHeight + spinner_->height()) / 2);
  }
  const QSize editSize = edit_->sizeHint();
  edit_->setGeometry(width() - editSize.width() - 6, 6, editSize.width(), editSize.height());
}

void CardListTableQrCode::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = QRectF(rect()).adjusted(3, 2, -3, -4);
  KitPainting::paintShadow(painter, face, kTableCardRadius, 3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(face, kTableCardRadius, kTableCardRadius);

  const double centreX = width() / 2.0;
  const QRectF circle(centreX - kTableMarkCircle / 2.0, kTableCardPadding + 8, kTableMarkCircle,
                      kTableMarkCircle);
  painter.setBrush(kit::withAlpha(primary_, 0.1));
  painter.drawEllipse(circle);
  // One tinted mark per colour and pixel ratio, shared by every card.
  const qreal ratio = devicePixelRatioF();
  const QString key = QStringLiteral("table_qr_mark:%1:%2").arg(primary_.rgba(), 0, 16).arg(ratio);
  QPixmap icon;
  if (!QPixmapCache::find(key, &icon)) {
    icon = KitPainting::tinted(KitPainting::icon(QStringLiteral("table_bar")), kTableMarkIcon,
                               primary_, ratio);
    QPixmapCache::insert(key, icon);
  }
  painter.drawPixmap(QPointF(circle.center().x() - kTableMarkIcon / 2.0,
                             circle.center().y() - kTableMarkIcon / 2.0),
                     icon);

  // The name, centred, two lines at most with an ellipsis.
  painter.setPen(QColor::fromRgba(0xFF424242));
  painter.setFont(KitPainting::font(18, 700));
  const QFontMetricsF metrics(painter.font());
  const double top = circle.bottom() + 12;
  const double bottom = height() - kTableCardPadding - kTableButtonHeight - 8;
  const double textWidth = width() - 2.0 * kTableCardPadding;
  QStringList lines;
  QString rest = table_.name.simplified();
  while (!rest.isEmpty() && lines.size() < 2) {
    if (lines.size() == 1 || metrics.horizontalAdvance(rest) <= textWidth) {
      lines << metrics.elidedText(rest, Qt::ElideRight, textWidth);
      break;
    }
    // Break at the last space that fits.
    int cut = rest.size();
    while (cut > 0 && metrics.horizontalAdvance(rest.left(cut)) > textWidth) --cut;
    const int space = rest.left(cut).lastIndexOf(QLatin1Char(' '));
    if (space > 0) cut = space;
    if (cut <= 0) cut = 1;
    lines << rest.left(cut);
    rest = rest.mid(cut).trimmed();
  }
  const double lineHeight = metrics.height();
  double y = top + std::max(0.0, (bottom - top - lineHeight * lines.size()) / 2);
  for (const QString& line : lines) {
    painter.drawText(QRectF(kTableCardPadding, y, textWidth, lineHeight), Qt::AlignCenter, line);
    y += lineHeight;
  }
}

// --- the grid ----------------------------------------------------------------

TableQrGrid::TableQrGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tableQrGrid"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int TableQrGrid::columnsFor(double width) {
  return std::max(1, static_cast<int>(std::floor(OrderAxisUtils::axisCount(width) / 1.5)));
}

void TableQrGrid::setLayoutWidth(int width) {
  if (width == layoutWidth_) return;
  layoutWidth_ = width;
  place();
  updateGeometry();
}

int TableQrGrid::heightForWidth(int width) const {
  if (cards_.isEmpty()) return 0;
  const int columns = columnsFor(layoutWidth_ > 0 ? layoutWidth_ : width);
  const double cardWidth = (width - (columns - 1.0) * kGap) / columns;
  const int rows = int((cards_.size() + columns - 1) / columns);
  return int(std::ceil(rows * cardWidth * 1.1 + (rows - 1) * kGap));
}

QSize TableQrGrid::sizeHint() const {
  const int w = width() > 0 ? width() : 800;
  return {w, heightForWidth(w)};
}

void TableQrGrid::append(CardListTableQrCode* card) {
  card->setParent(this);
  cards_.append(card);
  card->show();
  place();
  updateGeometry();
}

void TableQrGrid::truncate(int from) {
  // Later: the card may be the one whose button is being handled.
  while (cards_.size() > from) {
    CardListTableQrCode* card = cards_.takeLast();
    card->hide();
    card->deleteLater();
  }
  place();
  updateGeometry();
}

void TableQrGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void TableQrGrid::place() {
  const int columns = this->columns();
  const double cardWidth = (width() - (columns - 1.0) * kGap) / columns;
  const double cardHeight = cardWidth * 1.1;
  for (int i = 0; i < cards_.size(); ++i) {
    const int row = i / columns;
    const int column = i % columns;
    const QPointF at(column * (cardWidth + kGap), row * (cardHeight + kGap));
    cards_[i]->setGeometry(QRectF(at, QSizeF(cardWidth, cardHeight)).toRect());
  }
}

// --- the screen --------------------------------------------------------------

TableQrDeps tableQrDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  TableQrDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  QPointer<AuthProvider> session(dynamic_cast<AuthProvider*>(scope.find<AuthSession>()));
  deps.tableLink = [session](const QString& tableRef) {
    if (!session) throw std::runtime_error("Nenhuma sessão para o link da mesa");
    return session->user().company.tableLink(tableRef);
  };
  MenuCardDeps card;
  card.session = session.data();
  card.theme = scope.find<ThemeProvider>();
  card.feedback = deps.feedback;
  if (auto* directory = scope.find<PluginDirectory>()) {
    card.launcher = directory->find<UrlLauncherPlugin>();
    card.files = directory->find<FileSelectorPlugin>();
  }
  deps.openQrCard = [context, card](const QString& link, const QString& tableName) {
    if (!context || !*context) return;
    fireAndForget(Alerts::alertMenuOnline(context->data(), card, link, tableName));
  };
  AppScope* where = &scope;
  deps.openSheet = [context, where](const std::optional<Order>& table, TableOnSave onSave) {
    if (!context || !*context) return;
    NewOrderWidget::open(
        context->data(), tableQrTr(table ? "alterar_pedido" : "novo_pedido"),
        NewOrderWidget::services(*where), false,
        [onSave = std::move(onSave)](std::optional<Order> saved, bool) {
          if (onSave) onSave(saved);
        },
        table, OrderTypeEnum::table);
  };
  return deps;
}

GenerateTableQrScreen::GenerateTableQrScreen(AppScope& scope, QWidget* parent) : QWidget(parent) {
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

GenerateTableQrScreen::~GenerateTableQrScreen() {
  provider_->dispose();
}

void GenerateTableQrScreen::build(ToolbarDeps toolbarDeps) {
  setObjectName(QStringLiteral("generateTableQrScreen"));
  setFocusPolicy(Qt::StrongFocus);
  if (!primary_.isValid()) primary_ = KitTheme::current().primary;
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = tableQrTr("qrcode_por_mesa");
  toolbar.deps = std::move(toolbarDeps);
  column->addWidget(new ToolbarApp(toolbar, this));

  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 16, 16, 0);
  stack_ = new QStackedWidget(this);
  stack_->setMaximumWidth(1200);
  centre->addWidget(stack_);
  column->addLayout(centre, 1);

  DefaultSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 15;
  skeletonOptions.crossAxisCount = TableQrGrid::columnsFor(1200);
  skeletonOptions.spacing = TableQrGrid::kGap;
  skeletonOptions.childAspectRatio = 1 / 1.1;
  skeleton_ = new DefaultSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = tableQrTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = tableQrTr("tentar_novamente");
  errorOptions.onPressed = [this] { provider_->reload(); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("tablesError"));
  EmptyPageOptions emptyOptions;
  emptyOptions.title = tableQrTr("qrcode_por_mesa");
  emptyOptions.message = tableQrTr("nenhumRegistroEncontradoAdicionarNovo");
  emptyOptions.icon = KitIcon::Inbox;
  empty_ = new EmptyPage(emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("tablesEmpty"));

  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(QStringLiteral("tablesScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* holder = new QWidget;
  auto* gridColumn = new QVBoxLayout(holder);
  gridColumn->setContentsMargins(0, 4, 0, 96);
  gridColumn->setSpacing(12);
  grid_ = new TableQrGrid(holder);
  gridColumn->addWidget(grid_);
  loadingMore_ = new LoadingMore(false, holder);
  gridColumn->addWidget(loadingMore_);
  gridColumn->addStretch(1);
  scroll_->setWidget(holder);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(empty_);
  stack_->addWidget(scroll_);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  // The pull indicator does not wait for the load.
  new PullToRefresh(scroll_, [this] { provider_->reload(); });

  add_ = payment_form::button(QStringLiteral("+"), payment_form::ButtonKind::filled, this);
  add_->setObjectName(QStringLiteral("addTable"));
  add_->setToolTip(tableQrTr("adicionar_produto"));
  add_->setFixedSize(56, 56);
  add_->setStyleSheet(add_->styleSheet() +
                      QStringLiteral("QPushButton{border-radius:28px;font-size:28px;}"));
  connect(add_, &QPushButton::clicked, this, [this] { provider_->newtable(); });

  stack_->installEventFilter(this);
  connect(provider_, &NotifierDefault::changed, this, &GenerateTableQrScreen::refresh);
  refresh();
}

bool GenerateTableQrScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stack_ && event->type() == QEvent::Resize) grid_->setLayoutWidth(stack_->width());
  return QWidget::eventFilter(watched, event);
}

void GenerateTableQrScreen::syncCards() {
  const QList<Order>& items = provider_->items();
  const QList<CardListTableQrCode*> cards = grid_->cards();
  // Cards of the same table stay and show its current record; from the
  // first that differs on, the cards are made again.
  int same = 0;
  while (same < cards.size() && same < items.size() && cards[same]->table().id == items[same].id) {
    cards[same]->setTable(items[same]);
    ++same;
  }
  if (same < cards.size()) grid_->truncate(same);
  for (int i = same; i < items.size(); ++i) {
    auto* card = new CardListTableQrCode(items.at(i), primary_);
    const QString id = items.at(i).id;
    connect(card, &CardListTableQrCode::qrRequested, this, [this, id] {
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

void GenerateTableQrScreen::refresh() {
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (provider_->items().isEmpty()) {
    stack_->setCurrentWidget(empty_);
  } else {
    stack_->setCurrentWidget(scroll_);
  }
  syncCards();
  loadingMore_->setVisible(provider_->isLoadingMore());
  add_->raise();
  placeAddButton();
}

void GenerateTableQrScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    provider_->reload();
    return;
  }
  QWidget::keyPressEvent(event);
}

void GenerateTableQrScreen::placeAddButton() {
  add_->move(width() - add_->width() - 28, height() - add_->height() - 28);
}

void GenerateTableQrScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
