#include "widgets/clients/client_list_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/client_list_widget_provider.h"
#include "provider/client_register_widget_provider.h"
#include "routes/routes_generator.h"
#include "translations/translations.h"
#include "utils/files/downloader.h"
#include "utils/fire_and_forget.h"
#include "widgets/clients/client_addresses_list_widget.h"
#include "widgets/clients/client_register_widget.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

const QColor kInk = QColor::fromRgba(0xFF232323);
const QColor kGrey = QColor::fromRgba(0xFF6B6B6B);

// Every row shows the same few icons: each is drawn once.
QIcon tintedIcon(const QString& name, const QColor& colour, int size, qreal ratio) {
  return QIcon(KitPainting::tintedIcon(name, size, colour, ratio));
}

// The card's measures: the margins and spacings of the row as laid out
// before it was painted, kept so the list looks as it did.
constexpr int kPadLeft = 14;
constexpr int kPadTop = 10;
constexpr int kPadRight = 10;
constexpr int kSpacing = 12;
constexpr int kCheckBox = 24;
constexpr int kTile = 38;
constexpr int kLineGap = 4;
constexpr int kChipIcon = 14;
constexpr int kChipTextWidth = 220;
constexpr int kBadgeIcon = 12;
constexpr int kActionSide = 28;
constexpr int kActionIcon = 20;
constexpr int kActionGap = 2;

// The fonts every row uses and their line heights, taken once.
struct RowFonts {
  QFont initial{KitPainting::font(16, 700)};
  QFont name{KitPainting::font(15, 700)};
  QFont chip{KitPainting::font(13, 400)};
  QFont badge{KitPainting::font(11, 600)};
  int nameHeight{QFontMetrics(name).height()};
  int chipHeight{std::max(kChipIcon, QFontMetrics(chip).height())};
  int badgeHeight{std::max(kBadgeIcon, QFontMetrics(badge).height()) + 4};
};

const RowFonts& rowFonts() {
  static const RowFonts fonts;
  return fonts;
}

struct ActionLook {
  const char* action;
  const char* icon;
  const char* tooltip;
};

constexpr ActionLook kActionLooks[] = {
    {"view_credit", "money_off", "ver_fiado"}, {"view_prepaid", "wallet", "ver_pre_pago"},
    {"addresses", "location", "enderecos"},    {"update", "edit", "alterar"},
    {"delete", "delete", "excluir"},
};

// The width of the name, chips and badges: from `left` to the action
// buttons (or the card's padding without them).
int textWidth(int rowWidth, int left, int actions) {
  int right = rowWidth - kPadRight;
  if (actions > 0) right -= actions * kActionSide + (actions - 1) * kActionGap + kSpacing;
  return std::max(0, right - left);
}

const ActionLook& actionLook(const QString& action) {
  for (const ActionLook& look : kActionLooks) {
    if (action == QLatin1String(look.action)) return look;
  }
  return kActionLooks[0];
}

QToolButton* smallAction(const QString& objectName, const QString& icon, const QString& tooltip,
                         const QColor& colour, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setIcon(tintedIcon(icon, colour, 20, parent->devicePixelRatioF()));
  button->setIconSize(QSize(20, 20));
  button->setToolTip(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(
      QStringLiteral("QToolButton{border:none;padding:4px;border-radius:6px;}"
                     "QToolButton:hover{background:#EEF0F3;}"));
  return button;
}

QLineEdit* searchField(const QString& objectName, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(objectName);
  field->setMinimumHeight(40);
  field->setStyleSheet(QStringLiteral(
      "QLineEdit{background:white;border:1px solid #D5D9E0;border-radius:10px;padding:0 12px;"
      "font-size:14px;}QLineEdit:focus{border-color:#5B6BF0;}"));
  return field;
}

}  // namespace

ClientCardList::ClientCardList(const Client& client, bool multiSelect, bool canManage,
                               bool canSeeCredit, QWidget* parent)
    : PaintedRow(0, parent), client_(client), multiSelect_(multiSelect) {
  setObjectName(QStringLiteral("clientCardList"));
  setAccessibleName(client.name);
  setCursor(Qt::PointingHandCursor);
  setHoverFeedback(true);
  const QString name = client.name.trimmed();
  initial_ = name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();

  const QString phone = client.maskPhone();
  const QString email = client.email.value_or(QString());
  const QString cpf = client.cpf.value_or(QString());
  if (!phone.isEmpty()) chips_.append({QStringLiteral("whatsapp"), phone});
  if (!email.isEmpty()) chips_.append({QStringLiteral("send"), email});
  if (!cpf.isEmpty()) chips_.append({QStringLiteral("verified"), cpf});
  const bool credit = client.allowCredit && canSeeCredit;
  if (!client.acceptOrder) badges_.append({{}, Translations::tr("naoAceitaPedido"), form::kRed});
  if (credit) {
    badges_.append({QStringLiteral("check"), Translations::tr("permitir_fiado"), form::kGreen});
  }
  if (client.unpaidCreditOrdersCount > 0) {
    badges_.append({QStringLiteral("payment"),
                    QString::number(client.unpaidCreditOrdersCount) + u' ' +
                        Translations::tr("pedidos_pendentes").toLower(),
                    form::kOrange});
  }
  if (canManage) {
    if (credit) actions_.append(QStringLiteral("view_credit"));
    actions_ << QStringLiteral("view_prepaid") << QStringLiteral("addresses")
             << QStringLiteral("update") << QStringLiteral("delete");
  }

  const RowFonts& fonts = rowFonts();
  int column = fonts.nameHeight;
  if (!chips_.isEmpty()) column += kLineGap + fonts.chipHeight;
  if (!badges_.isEmpty()) column += kLineGap + fonts.badgeHeight;
  setFixedHeight(2 * kPadTop + std::max(kTile, column));
  connect(this, &PaintedRow::activated, this, &ClientCardList::onActivated);
  refreshTargets();
}

QRect ClientCardList::checkRect() const {
  if (!multiSelect_) return {};
  return {kPadLeft, (height() - kCheckBox) / 2, kCheckBox, kCheckBox};
}

int ClientCardList::columnLeft() const {
  return kPadLeft + (multiSelect_ ? kCheckBox + kSpacing : 0) + kTile + kSpacing;
}

QRect ClientCardList::actionRect(const QString& action) const {
  const int at = static_cast<int>(actions_.indexOf(action));
  if (at < 0) return {};
  const int count = static_cast<int>(actions_.size());
  const int left = width() - kPadRight - count * kActionSide - (count - 1) * kActionGap;
  return {left + at * (kActionSide + kActionGap), (height() - kActionSide) / 2, kActionSide,
          kActionSide};
}

QStringList ClientCardList::chipTexts() const {
  QStringList texts;
  for (const Chip& chip : chips_) texts.append(chip.text);
  return texts;
}

QStringList ClientCardList::badgeTexts() const {
  QStringList texts;
  for (const Badge& badge : badges_) texts.append(badge.text);
  return texts;
}

QList<PaintedRow::Target> ClientCardList::targets() const {
  QList<Target> all;
  all.reserve(2 + actions_.size());
  all.append(Target{rect(), client_.name, true, QString()});
  if (multiSelect_) {
    all.append(Target{checkRect(), Translations::tr("selecionar"), true, QString()});
  }
  for (const QString& action : actions_) {
    const QString tip = Translations::tr(actionLook(action).tooltip);
    all.append(Target{actionRect(action), tip, true, tip});
  }
  return all;
}

void ClientCardList::onActivated(int target) {
  const int firstAction = multiSelect_ ? 2 : 1;
  // The card and the tick both ask the holder, which keeps the tick.
  if (target < firstAction) {
    Q_EMIT tapped();
    return;
  }
  const QString& action = actions_.at(target - firstAction);
  if (action == QLatin1String("addresses")) {
    Q_EMIT addressesChosen();
  } else {
    Q_EMIT menuChosen(action);
  }
}

double ClientCardList::focusRadius(int target) const {
  return target == 0 ? 10 : 6;
}

void ClientCardList::placeChips() const {
  if (chipPlaces_.size() == chips_.size()) return;
  const RowFonts& fonts = rowFonts();
  const QFontMetrics metrics(fonts.chip);
  const int top = kPadTop + fonts.nameHeight + kLineGap;
  int x = columnLeft();
  chipPlaces_.clear();
  for (const Chip& chip : chips_) {
    const QString shown = metrics.elidedText(chip.text, Qt::ElideRight, kChipTextWidth);
    const int width = kChipIcon + 4 + metrics.horizontalAdvance(shown);
    chipPlaces_.append({QRect(x, top, width, fonts.chipHeight), shown});
    x += width + 8 + 4;
  }
}

QString ClientCardList::toolTipAt(const QPoint& pos) const {
  placeChips();
  for (int i = 0; i < chipPlaces_.size(); ++i) {
    if (chipPlaces_[i].box.contains(pos)) return chips_[i].text;
  }
  // A name cut short shows whole over itself (it was wrapped before the
  // rows were painted).
  const RowFonts& fonts = rowFonts();
  const int left = columnLeft();
  const int width = textWidth(this->width(), left, static_cast<int>(actions_.size()));
  if (QRect(left, kPadTop, width, fonts.nameHeight).contains(pos) &&
      QFontMetrics(fonts.name).horizontalAdvance(client_.name) > width) {
    return client_.name;
  }
  return PaintedRow::toolTipAt(pos);
}

void ClientCardList::paintRow(QPainter& p, const State& state) {
  const RowFonts& fonts = rowFonts();
  const qreal ratio = devicePixelRatioF();
  p.setRenderHint(QPainter::Antialiasing);
  KitPainting::paintCard(p, QRectF(rect()), 10, Qt::white, QColor::fromRgba(0xFFE2E5EA));

  if (multiSelect_) {
    QStyleOptionButton tick;
    tick.initFrom(this);
    tick.state =
        QStyle::State_Enabled | (client_.isSelected ? QStyle::State_On : QStyle::State_Off);
    const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, &tick, this);
    const QRect box = checkRect();
    tick.rect =
        QRect(box.x() + (box.width() - side) / 2, box.y() + (box.height() - side) / 2, side, side);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &tick, &p, this);
  }

  // The initial's tile, at the top like the text beside it.
  const QColor primary = form::primaryColor();
  QColor tint = primary;
  tint.setAlphaF(0.14f);
  const QRectF tile(columnLeft() - kSpacing - kTile, kPadTop, kTile, kTile);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(tile, 10, 10);
  p.setFont(fonts.initial);
  p.setPen(primary);
  p.drawText(tile, Qt::AlignCenter, initial_);

  const int left = columnLeft();
  const int columnWidth = textWidth(width(), left, static_cast<int>(actions_.size()));
  p.setFont(fonts.name);
  p.setPen(kInk);
  p.drawText(QRect(left, kPadTop, columnWidth, fonts.nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(fonts.name).elidedText(client_.name, Qt::ElideRight, columnWidth));

  int y = kPadTop + fonts.nameHeight + kLineGap;
  if (!chips_.isEmpty()) {
    placeChips();
    p.save();
    p.setClipRect(QRect(left, y, columnWidth, fonts.chipHeight));
    p.setFont(fonts.chip);
    p.setPen(kGrey);
    for (int i = 0; i < chips_.size(); ++i) {
      const QRect box = chipPlaces_[i].box;
      p.drawPixmap(QPoint(box.x(), box.y() + (box.height() - kChipIcon) / 2),
                   KitPainting::tintedIcon(chips_[i].icon, kChipIcon, kGrey, ratio));
      p.drawText(box.adjusted(kChipIcon + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 chipPlaces_[i].shown);
    }
    p.restore();
    y += fonts.chipHeight + kLineGap;
  }

  if (!badges_.isEmpty()) {
    p.save();
    p.setClipRect(QRect(left, y, columnWidth, fonts.badgeHeight));
    const QFontMetrics metrics(fonts.badge);
    p.setFont(fonts.badge);
    int x = left;
    for (const Badge& badge : badges_) {
      const int iconWidth = badge.icon.isEmpty() ? 0 : kBadgeIcon + 4;
      const int width = 8 + iconWidth + metrics.horizontalAdvance(badge.text) + 8;
      const QRect pill(x, y, width, fonts.badgeHeight);
      p.setPen(Qt::NoPen);
      p.setBrush(badge.colour);
      p.drawRoundedRect(QRectF(pill), 9, 9);
      if (iconWidth > 0) {
        p.drawPixmap(QPoint(x + 8, y + (pill.height() - kBadgeIcon) / 2),
                     KitPainting::tintedIcon(badge.icon, kBadgeIcon, Qt::white, ratio));
      }
      p.setPen(Qt::white);
      p.drawText(pill.adjusted(8 + iconWidth, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 badge.text);
      x += width + 6;
    }
    p.restore();
  }

  const int firstAction = multiSelect_ ? 2 : 1;
  for (int i = 0; i < actions_.size(); ++i) {
    const QRect button = actionRect(actions_[i]);
    if (state.hovered == firstAction + i || state.pressed == firstAction + i) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor::fromRgba(0xFFEEF0F3));
      p.drawRoundedRect(QRectF(button), 6, 6);
    }
    const ActionLook& look = actionLook(actions_[i]);
    const QColor colour = actions_[i] == QLatin1String("delete") ? form::kRed : kInk;
    p.drawPixmap(QPoint(button.x() + (kActionSide - kActionIcon) / 2,
                        button.y() + (kActionSide - kActionIcon) / 2),
                 KitPainting::tintedIcon(QLatin1String(look.icon), kActionIcon, colour, ratio));
  }
}

ClientListWidget::ClientListWidget(ClientListWidgetProvider* provider, ClientListDeps deps,
                                   bool inDialog, std::function<void()> close,
                                   ToolbarDeps toolbarDeps, QWidget* parent)
    : QWidget(parent), provider_(provider), deps_(std::move(deps)), inDialog_(inDialog) {
  setObjectName(QStringLiteral("clientListWidget"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  if (!inDialog) {
    ToolbarAppOptions toolbar;
    toolbar.title = Translations::tr("listagemDeClientes");
    toolbar.implyLeading = true;
    toolbar.deps = toolbarDeps;
    column->addWidget(new ToolbarApp(toolbar, this));
  } else {
    ToolbarModalOptions toolbar;
    toolbar.title = Translations::tr("clientes");
    if (provider_->isMultiSelect()) {
      barAdd_ = smallAction(QStringLiteral("barAddClient"), QStringLiteral("add"),
                            Translations::tr("adicionar"), kInk, this);
      connect(barAdd_, &QToolButton::clicked, this, [this] { provider_->newClient(); });
      toolbar.actions.append(barAdd_);
    }
    close_ = smallAction(QStringLiteral("closePicker"), QStringLiteral("close"),
                         Translations::tr("fechar"), kInk, this);
    connect(close_, &QToolButton::clicked, this, [close] {
      if (close) close();
    });
    toolbar.actions.append(close_);
    column->addWidget(new ToolbarModal(toolbar, this));
  }

  // The search block: two labelled fields, then "buscar" and "exportar".
  auto* fieldsRow = new QWidget(this);
  auto* fields = new QHBoxLayout(fieldsRow);
  fields->setContentsMargins(0, 0, 0, 0);
  fields->setSpacing(12);
  const auto labelled = [&](const char* label, QLineEdit* field) {
    auto* box = new QVBoxLayout;
    box->setSpacing(4);
    box->addWidget(form::text(Translations::tr(label), 13, 600, kInk, fieldsRow));
    box->addWidget(field);
    fields->addLayout(box, 1);
  };
  name_ = searchField(QStringLiteral("nameSearch"), fieldsRow);
  phone_ = searchField(QStringLiteral("phoneSearch"), fieldsRow);
  labelled("nome_completo", name_);
  labelled("telefone", phone_);
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->setNameSearch(text); });
  connect(phone_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->setPhoneSearch(text); });
  connect(name_, &QLineEdit::returnPressed, this, [this] { provider_->search(); });
  connect(phone_, &QLineEdit::returnPressed, this, [this] { provider_->search(); });

  auto* buttonsRow = new QWidget(this);
  auto* buttons = new QHBoxLayout(buttonsRow);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(12);
  buttons->addStretch(1);
  search_ = form::button(Translations::tr("buscar"), form::ButtonKind::filled, buttonsRow);
  search_->setObjectName(QStringLiteral("searchClients"));
  search_->setIcon(tintedIcon(QStringLiteral("search"), Qt::white, 18, devicePixelRatioF()));
  connect(search_, &QPushButton::clicked, this, [this] { provider_->search(); });
  export_ = form::button(Translations::tr("exportar"), form::ButtonKind::outlined, buttonsRow);
  export_->setObjectName(QStringLiteral("exportClients"));
  export_->setIcon(tintedIcon(QStringLiteral("save"), form::kOrange, 18, devicePixelRatioF()));
  export_->setStyleSheet(
      export_->styleSheet() +
      QStringLiteral("QPushButton{color:%1;border-color:%1;}").arg(form::kOrange.name()));
  connect(export_, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->alertDownloadClients()); });
  buttons->addWidget(search_);
  buttons->addWidget(export_);
  buttons->addStretch(1);

  RecordListBodyOptions options;
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  options.emptyMessage = Translations::tr("nenhumRegistroEncontradoAdicionarNovo");
  options.emptyButton = Translations::tr("adicionarCliente");
  options.above = {fieldsRow, buttonsRow};
  options.endSpace = 80;
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeRow(index); };
  if (!provider_->isSingleSelect() && provider_->isPicker()) {
    select_ = form::button(Translations::tr("selecionar"), form::ButtonKind::filled, this);
    select_->setObjectName(QStringLiteral("selectClients"));
    select_->setIcon(tintedIcon(QStringLiteral("check"), Qt::white, 18, devicePixelRatioF()));
    select_->setMinimumWidth(180);
    connect(select_, &QPushButton::clicked, this, [this] { provider_->onSelectChecked(); });
    options.below = {select_};
    options.belowAlignment = Qt::AlignHCenter;
    options.addButtonBottom = 84;
  }
  if (provider_->isMultiSelect()) {
    // The bar's add icon stands for the floating button; the empty page
    // keeps its own.
    ErrorPageOptions empty;
    empty.icon = KitIcon::Inbox;
    empty.message = options.emptyMessage;
    empty.buttonText = options.emptyButton;
    empty.buttonIcon = KitIcon::Add;
    empty.onPressed = [this] { provider_->newClient(); };
    options.emptyPage = empty;
  } else {
    options.onAdd = [this] { provider_->newClient(); };
    options.addTooltip = Translations::tr("adicionarCliente");
  }
  body_ = new RecordListBody(*provider_, std::move(options), this);
  rowsParent_ = body_->findChild<QWidget*>(QStringLiteral("listRows"));
  body_->emptyPage()->setObjectName(QStringLiteral("emptyClients"));
  if (QAbstractButton* add = body_->addButton()) add->setObjectName(QStringLiteral("addClient"));
  column->addWidget(body_, 1);

  QPointer<ClientListWidget> self(this);
  provider_->setOpenForm(
      [self](const std::optional<Client>& client, std::function<void(const Client&)> onSaved) {
        if (self) openForm(self, self->deps_, client, std::move(onSaved));
      });
  const ClientAddressDeps addresses{deps_.api, deps_.feedback};
  provider_->setOpenAddresses([self, addresses](const Client& client, bool selectMode) {
    if (self) ClientAddressesListWidget::openSheet(self, addresses, client, selectMode);
  });
  const FileAccess files = deps_.files;
  provider_->setSaveFile([files](ReplyFile file, QString name) -> QCoro::Task<void> {
    QCoro::Task<std::optional<QString>> saved =
        saveDownloadedFile(files, std::move(file), std::move(name));
    co_await std::move(saved);
  });
  holderLink_.own(provider_);
}

void ClientListWidget::openForm(QWidget* context, const ClientListDeps& deps,
                                const std::optional<Client>& client,
                                std::function<void(const Client&)> onSaved) {
  auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
  auto* formProvider = new ClientRegisterWidgetProvider(
      deps.api, deps.feedback, client,
      [sheetRef, onSaved = std::move(onSaved)](const Client& saved) {
        // The sheet closes first, then the list takes the client.
        if (*sheetRef) (*sheetRef)->close();
        if (onSaved) onSaved(saved);
      },
      deps.companyId);
  auto* content = new ClientRegisterWidget(formProvider);
  BottomSheetOptions options;
  options.iconName = QStringLiteral("groups");
  *sheetRef = DynamicBottomSheet::bottomSheet(content, context, Translations::tr("registroCliente"),
                                              options);
}

QWidget* ClientListWidget::makeRow(int index) {
  auto* row = new ClientCardList(provider_->at(index), provider_->isMultiSelect(),
                                 provider_->canManage(), provider_->canSeeCredit(), rowsParent_);
  // The row's place is read when it is used: rows above it may have gone.
  connect(row, &ClientCardList::tapped, this, [this, row] {
    if (provider_->isPicker()) {
      provider_->onSelectClientLocal(row->client(), body_->indexOf(row));
    } else {
      provider_->openProfile(row->client());
    }
  });
  connect(row, &ClientCardList::menuChosen, this, [this, row](const QString& action) {
    provider_->onMenu(row->client(), action, body_->indexOf(row));
  });
  connect(row, &ClientCardList::addressesChosen, this,
          [this, row] { provider_->clientAddress(row->client()); });
  return row;
}

QList<ClientCardList*> ClientListWidget::rows() const {
  return body_->rowsAs<ClientCardList>();
}

namespace {

// The picker's dialog around its list: a tap outside closes it, as does the
// list's close button.
KitDialog* pickerDialog(
    QWidget* context, const QString& objectName, int width,
    ClientListWidgetProvider::Options options, ClientListDeps deps,
    const std::function<void(ClientListWidgetProvider::Options&, QPointer<KitDialog>)>& choose) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(objectName);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(true);
  QFrame* card = dialog->card();
  card->setMinimumWidth(qMin(width, 420));
  card->setMaximumWidth(width);
  QWidget* window = context ? context->window() : nullptr;
  const int room = window ? window->height() - 2 * KitDialog::kWindowMargin : 760;
  card->setFixedHeight(qMax(420, qMin(760, room)));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(8, 8, 8, 12);
  QPointer<KitDialog> guard(dialog);
  options.can = deps.can;
  choose(options, guard);
  auto* provider = new ClientListWidgetProvider(deps.api, deps.feedback, std::move(options));
  layout->addWidget(new ClientListWidget(provider, std::move(deps), true, [guard] {
    if (guard) guard->reject();
  }));
  dialog->open();
  return dialog;
}

}  // namespace

KitDialog* ClientListWidget::pick(QWidget* context, ClientListDeps deps,
                                  std::function<void(const Client&)> onPick) {
  ClientListWidgetProvider::Options options;
  options.requestAction = QStringLiteral("selectItem");
  return pickerDialog(
      context, QStringLiteral("clientPicker"), 650, std::move(options), std::move(deps),
      [&onPick](ClientListWidgetProvider::Options& chosen, QPointer<KitDialog> guard) {
        chosen.onSelect = [guard, onPick = std::move(onPick)](const Client& client) {
          if (guard) guard->accept();
          if (onPick) onPick(client);
        };
      });
}

KitDialog* ClientListWidget::pickMany(QWidget* context, ClientListDeps deps,
                                      std::function<void(const QList<Client>&)> onPick) {
  ClientListWidgetProvider::Options options;
  options.requestAction = QStringLiteral("selectMultiItem");
  return pickerDialog(
      context, QStringLiteral("clientMultiPicker"), 700, std::move(options), std::move(deps),
      [&onPick](ClientListWidgetProvider::Options& chosen, QPointer<KitDialog> guard) {
        chosen.onSelectMany = [guard, onPick = std::move(onPick)](const QList<Client>& clients) {
          if (onPick) onPick(clients);
          if (guard) guard->accept();
        };
      });
}

ClientListScreen::ClientListScreen(AppScope& scope, const QVariant& arguments, QWidget* parent)
    : ClientListScreen(clientListDepsFrom(scope),
                       RouteGenerator::optionalText(RouteGenerator::argumentsMap(arguments),
                                                    QStringLiteral("requestAction")),
                       toolbarDepsFrom(scope), parent) {}

ClientListScreen::ClientListScreen(ClientListDeps deps, std::optional<QString> requestAction,
                                   ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("clientListScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ClientListWidgetProvider::Options options;
  options.requestAction = std::move(requestAction);
  options.can = deps.can;
  // The screen's selection callback does nothing.
  options.onSelect = [](const Client&) {};
  options.onSelectMany = [](const QList<Client>&) {};
  auto* provider = new ClientListWidgetProvider(deps.api, deps.feedback, std::move(options));
  list_ = new ClientListWidget(provider, std::move(deps), false, {}, toolbar, this);
  layout->addWidget(list_);
}

}  // namespace zunaro
