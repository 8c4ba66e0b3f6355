/*
 * Builds the menu panel and turns the session's permissions and company settings into clickable
 * rows. entries() describes the whole menu afresh on each call, and rebuild() filters that by the
 * search text and the open groups, then replaces all the rows. Session changes, typing and group
 * toggles all end in rebuild(), so no row is ever updated in place. A click runs the leaf's own
 * action or opens its route. The connection box is separate: the channel's state colours it, while
 * a click on it goes to the order handler.
 */
#include "pages/dashboard/side_menu_widget.h"

#include "service/api/api.h"

#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "pages/dashboard/side_menu_dialogs.h"
#include "pages/dashboard/side_menu_row.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "provider/update_provider.h"
#include "routes/navigation_service.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "feedback/feedback.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace zunaro {

namespace {

const QString kVersionsRoute = QStringLiteral("/versions");

}  // namespace

// The pointers are borrowed, so what they point to must outlive the menu. The two dialog functions
// stay empty here, and the SideMenuWidget constructor gives them their defaults.
SideMenuDeps SideMenuDeps::fromScope(AppScope& scope) {
  SideMenuDeps deps;
  deps.auth = scope.authProvider();
  deps.channel = &scope.get<ReverbService>();
  deps.orders = &scope.get<OrderWebSocketHandler>();
  deps.updates = &scope.get<UpdateProvider>();
  deps.navigation = &scope.get<NavigationService>();
  deps.feedback = scope.find<Feedback>();
  deps.cashFund.api = &scope.get<Api>();
  deps.cashFund.feedback = deps.feedback;
  deps.menuCard.session = deps.auth;
  deps.menuCard.theme = scope.find<ThemeProvider>();
  deps.menuCard.feedback = deps.feedback;
  deps.menuCard.launcher = scope.get<PluginDirectory>().find<UrlLauncherPlugin>();
  deps.menuCard.files = scope.get<PluginDirectory>().find<FileSelectorPlugin>();
  deps.onGroupToggled = [] {};
  return deps;
}

SideMenuWidget::SideMenuWidget(SideMenuDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  // The entries call both functions without a check, and calling an empty std::function throws, so
  // the gaps are filled before any row exists. Each default holds its own copy of the dependencies
  // it needs.
  if (!deps_.alertBalance) {
    deps_.alertBalance = [fund = deps_.cashFund](QWidget* context) {
      zunaro::alertBalance(context, fund);
    };
  }
  if (!deps_.shareDeliveryLink) {
    deps_.shareDeliveryLink = [card = deps_.menuCard](QWidget* context) {
      shareDeliveryLinkModal(card, context);
    };
  }
  setObjectName(QStringLiteral("sideMenu"));
  setFixedWidth(kWidth);
  // A plain QWidget paints its palette's window colour only with this set.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(kBackground));
  setPalette(palette);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 14, 0, 14);
  column->setSpacing(10);

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("sideMenuSearch"));
  search_->setPlaceholderText(Translations::tr("buscar"));
  search_->setFont(kit::font(14));
  search_->setMinimumHeight(42);
  search_->setStyleSheet(QStringLiteral(
      "QLineEdit { background: rgba(255,255,255,0.08); color: #ECEFF1;"
      " border: 1px solid rgba(255,255,255,0.14); border-radius: 10px; padding: 0 6px; }"
      "QLineEdit:focus { border-color: rgba(255,255,255,0.38); }"));
  // The style sheet above colours the typed text only; the placeholder's colour comes from the
  // palette.
  QPalette fieldPalette = search_->palette();
  fieldPalette.setColor(QPalette::PlaceholderText, QColor(0xB0, 0xBE, 0xC5));
  search_->setPalette(fieldPalette);
  const QColor iconTint(0xB0, 0xBE, 0xC5);
  auto* lens = search_->addAction(
      QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("search")), 20, iconTint, 2.0)),
      QLineEdit::LeadingPosition);
  // The lens is decoration: disabled, it takes no clicks.
  lens->setEnabled(false);
  clear_ = search_->addAction(
      QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("close")), 18, iconTint, 2.0)),
      QLineEdit::TrailingPosition);
  clear_->setObjectName(QStringLiteral("sideMenuSearchClear"));
  clear_->setToolTip(Translations::tr("cancelar"));
  clear_->setVisible(false);
  // Clearing emits textChanged, so the search text, this button's visibility and the rows all
  // follow through setSearchInput().
  connect(clear_, &QAction::triggered, this, [this] { search_->clear(); });
  connect(search_, &QLineEdit::textChanged, this, &SideMenuWidget::setSearchInput);
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(14, 0, 14, 0);
  searchRow->addWidget(search_);
  column->addLayout(searchRow);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("sideMenuList"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The list takes the viewport's width. With the horizontal bar off, long labels wrap to that
  // width through the rows' heightForWidth().
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The keyboard stops at the rows, not at the list around them.
  scroll_->setFocusPolicy(Qt::NoFocus);
  // On the scroll bar alone: a style sheet on the area would style every
  // entry of the menu through the style-sheet engine, slowly.
  scroll_->verticalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
      "QScrollBar::handle:vertical { background: rgba(255,255,255,0.22); border-radius: 3px;"
      " min-height: 24px; }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
  // Made without a parent, as setWidget() below hands it to the scroll area, which then owns it.
  listHost_ = new QWidget;
  listHost_->setObjectName(QStringLiteral("sideMenuEntries"));
  listHost_->setAutoFillBackground(true);
  listHost_->setPalette(palette);
  list_ = new QVBoxLayout(listHost_);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(0);
  noResults_ = new QLabel(Translations::tr("nenhumResultadoEncontrado"), listHost_);
  noResults_->setObjectName(QStringLiteral("sideMenuNoResults"));
  noResults_->setAlignment(Qt::AlignCenter);
  noResults_->setWordWrap(true);
  noResults_->setFont(kit::font(14));
  QPalette noResultsPalette = noResults_->palette();
  noResultsPalette.setColor(QPalette::WindowText, QColor(0xB0, 0xBE, 0xC5));
  noResults_->setPalette(noResultsPalette);
  noResults_->setContentsMargins(16, 24, 16, 24);
  noResults_->hide();
  // This label and the stretch after it stay in the layout for good; rebuild() inserts the rows in
  // front of them. The stretch keeps a short list at the top.
  list_->addWidget(noResults_);
  list_->addStretch(1);
  scroll_->setWidget(listHost_);
  scroll_->viewport()->setAutoFillBackground(true);
  scroll_->viewport()->setPalette(palette);
  column->addWidget(scroll_, 1);

  indicator_ = new SideMenuConnectionIndicator(this);
  indicator_->setObjectName(QStringLiteral("sideMenuConnection"));
  connect(indicator_, &QAbstractButton::clicked, this, &SideMenuWidget::reconnect);
  auto* indicatorRow = new QHBoxLayout;
  indicatorRow->setContentsMargins(14, 0, 14, 0);
  indicatorRow->addWidget(indicator_);
  column->addLayout(indicatorRow);

  if (deps_.auth) connect(deps_.auth, &NotifierDefault::changed, this, &SideMenuWidget::rebuild);
  if (deps_.channel) {
    connect(deps_.channel, &ReverbService::changed, this, &SideMenuWidget::refreshIndicator);
  }
  // The signals report later changes only, so the first state is read by hand. This has to come
  // last: rebuild() uses the no-results label, and the indicator as the end of the tab order.
  rebuild();
  refreshIndicator();
}

SideMenuWidget::~SideMenuWidget() = default;

// Without an auth provider every permission is refused.
bool SideMenuWidget::allows(const QString& alias) const {
  return deps_.auth != nullptr && deps_.auth->hasAdminPermission(alias);
}

// The order here is the order on screen. With no auth provider three entries remain: the user's
// printers, support and the version line. Labels are translated on each call, so nothing here may
// serve as a lasting key except a group's id.
QList<SideMenuWidget::Entry> SideMenuWidget::entries() const {
  QList<Entry> out;
  const bool admin = allows({});
  const bool staff = deps_.auth != nullptr && deps_.auth->hasTarvixPermission();
  // Left at its defaults without an auth provider. It is not consulted then, because allows()
  // comes first in each condition and has already refused.
  Configuration configuration;
  if (deps_.auth) configuration = deps_.auth->user().company.configuration;

  if (allows(QStringLiteral("access_closed_orders"))) {
    out << Leaf{"check_circle", Translations::tr("pedidos_fechados"), "/order/closed"};
  }
  if (allows(QStringLiteral("access_archived_orders"))) {
    out << Leaf{"archive", Translations::tr("pedidos_arquivados"), "/order/archived"};
  }
  if (allows(QStringLiteral("manage_registrations"))) {
    // The first value is the id under which expanded_ remembers the group, so it must be unique
    // and must not change between calls. The last one puts the new badge on the header itself,
    // apart from the badge of a single leaf.
    Group group{
        "registrations", "app_registration", Translations::tr("cadastros_do_sistema"), {}, true};
    group.leaves = {
        Leaf{"pie_chart", Translations::tr("categorias"), "/category/list"},
        Leaf{"fast_food", Translations::tr("produtos"), "/products/list"},
        Leaf{"grain", Translations::tr("adicionais"), "/additionals/list"},
        Leaf{"tune", Translations::tr("grupos_opcionais"), "/product-option-groups/list"},
        Leaf{"payment", Translations::tr("formas_de_pagamento"), "/paymentMethod/list"},
        Leaf{"people", Translations::tr("funcionarios"), "/employee/list"},
        Leaf{"local_offer", Translations::tr("cupons"), "/coupons/list", true},
        Leaf{"groups", Translations::tr("clientes"), "/clients/list"},
    };
    out << group;
  }
  const bool cashFlow = allows(QStringLiteral("manage_cash_flow"));
  const bool creditSales = allows(QStringLiteral("allow_credit_sales"));
  const bool registrations = allows(QStringLiteral("manage_registrations"));
  // Any one of the three permissions brings the group, and each adds its own leaves below, so the
  // header never appears empty. With credit sales alone it holds a single leaf.
  if (cashFlow || creditSales || registrations) {
    Group group{"cash_flow", "wallet", Translations::tr("controle_de_caixa"), {}, false};
    if (cashFlow) {
      group.leaves << Leaf{"point_of_sale", Translations::tr("abrir_fechar_caixa"),
                           "/cash-flow/register"}
                   << Leaf{"add", Translations::tr("entradas"), "/cash-flow/deposit"}
                   << Leaf{"remove", Translations::tr("retiradas_de_caixa"),
                           "/cash-flow/withdrawal"};
      // The method is const but the actions need the widget itself, hence the cast. The actions
      // are copied into the rows' click handlers; the QPointer turns null if the widget is
      // destroyed, and the action then does nothing.
      QPointer<SideMenuWidget> self(const_cast<SideMenuWidget*>(this));
      group.leaves << Leaf{"account_balance", Translations::tr("saldo_fundo_de_caixa_titulo"),
                           [self] {
                             if (self) self->deps_.alertBalance(self);
                           }};
    }
    if (creditSales) {
      group.leaves << Leaf{"money_off", Translations::tr("pagamento_fiado"),
                           "/clients/credit-debtors"};
    }
    if (registrations) {
      group.leaves << Leaf{"wallet", Translations::tr("clientes_com_saldo"),
                           "/clients/prepaid-balances"};
    }
    out << group;
  }
  // The permission belongs to the user, the flag to the company; both must hold. The QR code leaf
  // is then certain, and the other two depend on further company flags.
  if (allows(QStringLiteral("access_online_menu")) && configuration.showOnlineMenu) {
    QPointer<SideMenuWidget> self(const_cast<SideMenuWidget*>(this));
    Group group{"online_menu", "library_books", Translations::tr("cardapio_digital"), {}, false};
    group.leaves << Leaf{"qr_code", Translations::tr("cardapio_digital"), [self] {
                           if (self)
                             fireAndForget(Alerts::alertMenuOnline(self, self->deps_.menuCard));
                         }};
    if (configuration.acceptOnlineOrders) {
      group.leaves << Leaf{"link", Translations::tr("linkDelivery"), [self] {
                             if (self) self->deps_.shareDeliveryLink(self);
                           }};
    }
    if (configuration.acceptOnlineTableOrder) {
      group.leaves << Leaf{"table_bar", Translations::tr("qrcode_por_mesa"), "order/listTable"};
    }
    out << group;
  }
  if (allows(QStringLiteral("access_reports"))) {
    out << Leaf{"graph", Translations::tr("relatorios"), "/reports/list"};
  }
  if (allows(QStringLiteral("manage_stock_movimentations")) && configuration.useStock) {
    out << Leaf{"swap", Translations::tr("movimentacoes_de_estoque"), "stock-movimentations/list"};
  }
  // The two branches exclude each other: one kind of user gets the settings, the other only a list
  // of printers.
  if (admin) {
    out << Leaf{"settings", Translations::tr("configuracoes"), "/settings"};
  } else {
    out << Leaf{"print", Translations::tr("minhas_impressoras"), "/printers/my-printers"};
  }
  if (admin) {
    out << Leaf{"manage_accounts", Translations::tr("configuracoes_do_meu_usuario"),
                "/settings/user-preferences"};
  }
  out << Leaf{"support_agent", Translations::tr("suporte"), "/support/faq"};
  if (staff) {
    Group group{"permissions", "security", QStringLiteral("Permissões"), {}, false};
    group.leaves << Leaf{"group_work", QStringLiteral("Grupo de permissões"), "/permission-groups"}
                 << Leaf{"security", QStringLiteral("Permissões"), "/permissions"};
    out << group;
  }
  // The version is part of the label, so a search for its digits finds this line too.
  const QString version = deps_.auth ? deps_.auth->appVersion() : QString();
  QPointer<SideMenuWidget> self(const_cast<SideMenuWidget*>(this));
  out << Leaf{"computer", Translations::tr("versao") + QStringLiteral(": ") + version, [self] {
                if (self) self->openVersion();
              }};
  return out;
}

// Expects searchText_ already lower-cased, as setSearchInput() leaves it. An empty search matches
// everything. Accents count: "cardapio" does not find "Cardápio".
bool SideMenuWidget::matches(const QString& text) const {
  return searchText_.isEmpty() || text.toLower().contains(searchText_);
}

void SideMenuWidget::setSearchInput(const QString& input) {
  // Input of spaces alone becomes empty: the full list returns and the clear button stays hidden.
  // " Caixa " searches for "caixa".
  searchText_ = input.trimmed().toLower();
  clear_->setVisible(!searchText_.isEmpty());
  rebuild();
}

// Replaces all rows in a fixed order: note the focused row, retire the old rows, insert the
// matching new ones, then restore the tab order and the focus.
void SideMenuWidget::rebuild() {
  // The row the keyboard is on (a group it opened, say) keeps the focus in
  // the rows built anew.
  std::optional<std::pair<SideMenuRow::Kind, QString>> focused;
  // The focus is noted before the rows are hidden, since hiding a focused widget takes the focus
  // away. The row objects do not survive, so kind and label identify the row. The label alone
  // would not do: the online menu's header and its first leaf share one.
  for (SideMenuRow* row : std::as_const(rows_)) {
    if (row->hasFocus()) focused = std::make_pair(row->kind(), row->label());
  }
  // Rows may be rebuilt from inside a row's own click (a session change
  // while an entry opens): they go later, not now.
  for (SideMenuRow* row : std::as_const(rows_)) {
    // A row waiting for deletion is still in the layout, and hiding it makes the layout skip it
    // meanwhile. New rows are inserted from index 0, ahead of these.
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
  int at = 0;
  auto addRow = [&](SideMenuRow* row) {
    list_->insertWidget(at++, row);
    // The layout ignores hidden widgets, so the row must be shown before the layout is activated
    // at the end.
    row->show();
    rows_ << row;
  };
  for (const Entry& entry : entries()) {
    if (const auto* leaf = std::get_if<Leaf>(&entry)) {
      if (!matches(leaf->label)) continue;
      auto* row =
          new SideMenuRow(SideMenuRow::Kind::leaf, leaf->icon, leaf->label, leaf->isNew, listHost_);
      // The leaf is captured by value, as the list it came from is gone when this loop ends.
      connect(row, &QAbstractButton::clicked, this, [this, item = *leaf] { runLeaf(item); });
      addRow(row);
      continue;
    }
    const Group& group = std::get<Group>(entry);
    // A match on the header keeps the group with all its leaves, though they show only if the
    // group is open. A match on leaves alone opens the group and lists just those leaves.
    const bool ownMatch = matches(group.label);
    bool leafMatch = false;
    for (const Leaf& leaf : group.leaves) leafMatch = leafMatch || matches(leaf.label);
    if (!ownMatch && !leafMatch) continue;
    // With an empty search every leaf matches, so leafMatch counts only while something is being
    // searched; otherwise all groups would stand open. A group not yet toggled has no value stored
    // and reads as collapsed.
    const bool expanded = (!searchText_.isEmpty() && leafMatch) || expanded_.value(group.id, false);
    auto* header =
        new SideMenuRow(SideMenuRow::Kind::group, group.icon, group.label, group.isNew, listHost_);
    header->setExpanded(expanded);
    connect(header, &QAbstractButton::clicked, this, [this, id = group.id] { toggleGroup(id); });
    addRow(header);
    if (!expanded) continue;
    for (const Leaf& leaf : group.leaves) {
      if (!ownMatch && !matches(leaf.label)) continue;
      auto* row =
          new SideMenuRow(SideMenuRow::Kind::child, leaf.icon, leaf.label, leaf.isNew, listHost_);
      connect(row, &QAbstractButton::clicked, this, [this, item = leaf] { runLeaf(item); });
      addRow(row);
    }
  }
  // Only a search can empty the list, as the support and version entries do not depend on any
  // permission.
  noResults_->setVisible(rows_.isEmpty());
  // Tab goes from the search through the rows, in their order, to the
  // connection indicator.
  QWidget* previous = search_;
  for (SideMenuRow* row : std::as_const(rows_)) {
    setTabOrder(previous, row);
    previous = row;
  }
  setTabOrder(previous, indicator_);
  // If the row is no longer listed, the focus stays wherever Qt moved it when the old row was
  // hidden.
  if (focused) {
    for (SideMenuRow* row : std::as_const(rows_)) {
      if (row->kind() == focused->first && row->label() == focused->second) {
        row->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
  // Place the new rows now, so a tap right after a rebuild finds them.
  list_->activate();
}

void SideMenuWidget::refreshIndicator() {
  // A missing channel counts as disconnected, and so does any state other than connected.
  indicator_->setConnected(deps_.channel != nullptr &&
                           deps_.channel->currentState() == ReverbConnectionState::connected);
}

void SideMenuWidget::runLeaf(const Leaf& leaf) {
  // Leaf's constructors set either a route or an action, so the route is used exactly when the
  // action is empty.
  if (leaf.action) {
    leaf.action();
  } else {
    openRoute(leaf.route);
  }
}

void SideMenuWidget::toggleGroup(const QString& id) {
  // The first toggle finds no value, takes it as collapsed and stores true. The choice lasts as
  // long as the widget and survives rebuilds, since it is kept by id and not in the row.
  expanded_[id] = !expanded_.value(id, false);
  rebuild();
  // Called after rebuild(), so the callback already finds the new rows.
  if (deps_.onGroupToggled) deps_.onGroupToggled();
}

void SideMenuWidget::openRoute(const QString& route) {
  // The navigation service comes first and feedback is the fallback; with neither, the click has
  // no effect.
  if (deps_.navigation) {
    deps_.navigation->navigateTo(route);
  } else if (deps_.feedback) {
    fireAndForget(deps_.feedback->openRoute(route));
  }
}

void SideMenuWidget::openVersion() {
  // The permission is checked at the click, not when the row was built. Users who have it go to
  // the versions screen, the others get the changelog.
  if (deps_.auth && deps_.auth->hasTarvixPermission()) {
    openRoute(kVersionsRoute);
  } else if (deps_.updates) {
    deps_.updates->openChangelog();
  }
}

void SideMenuWidget::reconnect() {
  // Clicks reach this in either state of the indicator. The order handler is asked, not the
  // channel that colours the box, and an existing connection is left alone.
  if (deps_.orders == nullptr || deps_.orders->isConnected()) return;
  // Not waited for: the toast appears at once, and success shows later, when the channel reports
  // its change and refreshIndicator() runs.
  fireAndForget(deps_.orders->reconnect());
  if (deps_.feedback) {
    // The translation already ends in an ellipsis in every language we ship;
    // adding a second one would show six dots.
    QString text = Translations::tr("conectando");
    // Both spellings count, three dots and the single ellipsis character: "Conectando" gains three
    // dots, while "Conectando…" stays as it is.
    if (!text.endsWith(QStringLiteral("...")) && !text.endsWith(QChar(0x2026))) {
      text += QStringLiteral("...");
    }
    deps_.feedback->toast(text, ToastOverlayTypeEnum::warn);
  }
}

}  // namespace zunaro
