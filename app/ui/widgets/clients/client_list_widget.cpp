/*
 * Builds the client list and places it in three settings: a screen, a dialog that returns one
 * client and a dialog that returns several. The widget passes search text, taps and menu choices
 * to its provider, and gives the provider callbacks for opening the client form, opening the
 * address sheet and saving exports. pick() and pickMany() share pickerDialog() and differ in the
 * requestAction, the width and the selection callback. ClientListScreen puts the same widget in a
 * page, with no dialog to close.
 */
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
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

const QColor kListInk = QColor::fromRgba(0xFF232323);

// The size is in logical pixels; the ratio lets the pixmap be drawn sharply on high-density
// screens.
QIcon listIcon(const QString& name, const QColor& colour, int size, qreal ratio) {
  return QIcon(KitPainting::tintedIcon(name, size, colour, ratio));
}

QToolButton* smallAction(const QString& objectName, const QString& icon, const QString& tooltip,
                         const QColor& colour, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  // The pixel ratio is taken from the parent, since the button itself has only just been made.
  button->setIcon(listIcon(icon, colour, 20, parent->devicePixelRatioF()));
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

// Builds the bar, the search block, the body and then the provider's callbacks. The provider's
// selection mode is read here to decide which buttons exist, so it must be settled before the
// widget is built.
ClientListWidget::ClientListWidget(ClientListWidgetProvider* provider, ClientListDeps deps,
                                   bool inDialog, std::function<void()> close,
                                   ToolbarDeps toolbarDeps, QWidget* parent)
    : RecordListScreen(provider, parent), deps_(std::move(deps)), inDialog_(inDialog) {
  QWidget* bar = nullptr;
  if (!inDialog) {
    ToolbarAppOptions toolbar;
    toolbar.title = Translations::tr("listagemDeClientes");
    toolbar.implyLeading = true;
    toolbar.deps = toolbarDeps;
    bar = new ToolbarApp(toolbar, this);
  } else {
    ToolbarModalOptions toolbar;
    toolbar.title = Translations::tr("clientes");
    if (provider_->isMultiSelect()) {
      barAdd_ = smallAction(QStringLiteral("barAddClient"), QStringLiteral("add"),
                            Translations::tr("adicionar"), kListInk, this);
      connect(barAdd_, &QToolButton::clicked, this, [this] { provider_->newClient(); });
      toolbar.actions.append(barAdd_);
    }
    close_ = smallAction(QStringLiteral("closePicker"), QStringLiteral("close"),
                         Translations::tr("fechar"), kListInk, this);
    // Here `close` is the constructor's parameter, which hides QWidget::close(). Left empty, it
    // makes the button do nothing.
    connect(close_, &QToolButton::clicked, this, [close] {
      if (close) close();
    });
    toolbar.actions.append(close_);
    bar = new ToolbarModal(toolbar, this);
  }
  QVBoxLayout* column = startColumn(QStringLiteral("clientListWidget"), bar);

  // The search block: two labelled fields, then "buscar" and "exportar".
  auto* fieldsRow = new QWidget(this);
  auto* fields = new QHBoxLayout(fieldsRow);
  fields->setContentsMargins(0, 0, 0, 0);
  fields->setSpacing(12);
  // Puts a caption over a field and adds the pair with stretch 1, so both pairs get an equal share
  // of the row. It captures locals by reference and must not outlive the constructor.
  const auto labelled = [&](const char* label, QLineEdit* field) {
    auto* box = new QVBoxLayout;
    box->setSpacing(4);
    box->addWidget(form::text(Translations::tr(label), 13, 600, kListInk, fieldsRow));
    box->addWidget(field);
    fields->addLayout(box, 1);
  };
  name_ = searchField(QStringLiteral("nameSearch"), fieldsRow);
  phone_ = searchField(QStringLiteral("phoneSearch"), fieldsRow);
  labelled("nome_completo", name_);
  labelled("telefone", phone_);
  // Typing hands the text to the provider at once, so Enter and the "buscar" button can call
  // search() without passing anything.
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
  search_->setIcon(listIcon(QStringLiteral("search"), Qt::white, 18, devicePixelRatioF()));
  connect(search_, &QPushButton::clicked, this, [this] { provider_->search(); });
  export_ = form::exportButton(buttonsRow);
  export_->setObjectName(QStringLiteral("exportClients"));
  // The export is asynchronous and a slot cannot await it, so it is started and left to run.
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
  // In the single picker a tap is already the choice, and the screen picks nothing, so neither
  // gets this button and select_ stays null there.
  if (!provider_->isSingleSelect() && provider_->isPicker()) {
    select_ = form::button(Translations::tr("selecionar"), form::ButtonKind::filled, this);
    select_->setObjectName(QStringLiteral("selectClients"));
    select_->setIcon(listIcon(QStringLiteral("check"), Qt::white, 18, devicePixelRatioF()));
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
  // The body is reached through body_ only after this call, so the object names are set below it.
  // The add button is checked for null because onAdd is left unset in multiple selection.
  addBody(column, std::move(options));
  body_->emptyPage()->setObjectName(QStringLiteral("emptyClients"));
  if (QAbstractButton* add = body_->addButton()) add->setObjectName(QStringLiteral("addClient"));

  // These callbacks are stored in the provider and run later, so they hold a guarded pointer: once
  // the widget is gone they do nothing.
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
  // The file and its name come by value so that they live in the coroutine's frame across the
  // wait. The captured file access belongs to the lambda instead, and is read before the co_await.
  // The optional string that saving yields is dropped, as the callback returns no value.
  provider_->setSaveFile([files](ReplyFile file, QString name) -> QCoro::Task<void> {
    QCoro::Task<std::optional<QString>> saved =
        saveDownloadedFile(files, std::move(file), std::move(name));
    co_await std::move(saved);
  });
}

void ClientListWidget::openForm(QWidget* context, const ClientListDeps& deps,
                                const std::optional<Client>& client,
                                std::function<void(const Client&)> onSaved) {
  // The pieces need each other in a circle: the sheet needs the content, the content needs the
  // provider, and the provider's callback needs the sheet. A shared, still empty pointer breaks
  // the circle; it is filled when the sheet is made, and the callback sees it then. If the sheet
  // has gone by the time of saving, closing is skipped and onSaved is still called.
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
  // The form gives up its button row to the sheet's footer, which must happen before the sheet is
  // built from these options.
  options.footer = content->takeButtonsRow();
  *sheetRef = DynamicBottomSheet::bottomSheet(content, context, Translations::tr("registroCliente"),
                                              options);
}

QWidget* ClientListWidget::makeRow(int index) {
  // The index serves only to fetch the client. A row made at 5 stands at 4 once row 2 is removed,
  // and body_->indexOf(row) then gives the 4 that the handlers need.
  auto* row = new ClientCardList(provider_->at(index), provider_->isMultiSelect(),
                                 provider_->canManage(), provider_->canSeeCredit(), rowsParent());
  // The row's place is read when it is used: rows above it may have gone.
  connect(row, &ClientCardList::tapped, this, [this, row] {
    // The same tap means two things: in a picker it selects the client, on the screen it opens the
    // profile.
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

namespace {

// The picker's dialog around its list: a tap outside closes it, as does the
// list's close button.
KitDialog* pickerDialog(
    QWidget* context, const QString& objectName, int width,
    ClientListWidgetProvider::Options options, ClientListDeps deps,
    const std::function<void(ClientListWidgetProvider::Options&, QPointer<KitDialog>)>& choose) {
  // The dialog belongs to the whole window, not to the widget that asked for it; without a context
  // it has no parent.
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(objectName);
  // The dialog deletes itself once closed, which is why the callbacks below hold it through a
  // QPointer and test it first.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(true);
  QFrame* card = dialog->card();
  // Both pickers ask for more than 420, so the card may shrink to 420 and grow to 650 or 700.
  card->setMinimumWidth(qMin(width, 420));
  card->setMaximumWidth(width);
  QWidget* window = context ? context->window() : nullptr;
  const int room = window ? window->height() - 2 * KitDialog::kWindowMargin : 760;
  // The height follows the window within 420 to 760: a room of 600 gives 600, 900 gives 760 and
  // 300 gives 420. Without a window it is 760.
  card->setFixedHeight(qMax(420, qMin(760, room)));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(8, 8, 8, 12);
  QPointer<KitDialog> guard(dialog);
  // Order matters here: `can` is copied and choose() adds the selection callback before the
  // options are moved into the provider, and deps is moved last because the provider still reads
  // its api and feedback.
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
  // The requestAction puts the provider in single selection; pickMany() passes a different one.
  options.requestAction = QStringLiteral("selectItem");
  return pickerDialog(
      context, QStringLiteral("clientPicker"), 650, std::move(options), std::move(deps),
      [&onPick](ClientListWidgetProvider::Options& chosen, QPointer<KitDialog> guard) {
        // pickerDialog() runs this lambda once, before pick() returns, so taking onPick by
        // reference and moving it out is valid. The inner callback outlives this call and
        // therefore owns its copy. It closes the dialog first, so onPick may open another window
        // without the picker in the way.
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
        // The order is the reverse of pick(): onPick receives the ticked clients while the dialog
        // is still open, and the dialog closes after it returns.
        chosen.onSelectMany = [guard, onPick = std::move(onPick)](const QList<Client>& clients) {
          if (onPick) onPick(clients);
          if (guard) guard->accept();
        };
      });
}

// Takes the services from the scope and the optional mode from the route's arguments, then leaves
// the building to the other constructor.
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
  // Copied, not moved, because deps goes on to the list widget below with its own `can`.
  options.can = deps.can;
  // The screen's selection callback does nothing.
  options.onSelect = [](const Client&) {};
  options.onSelectMany = [](const QList<Client>&) {};
  auto* provider = new ClientListWidgetProvider(deps.api, deps.feedback, std::move(options));
  // The empty function stands for `close`: outside a dialog there is no close button to use it.
  list_ = new ClientListWidget(provider, std::move(deps), false, {}, toolbar, this);
  layout->addWidget(list_);
}

}  // namespace zunaro
