/*
 * Edits a company's settings on a private copy, `configuration_`, and sends the whole copy when
 * the user saves. Page edits go through `notify`, which marks the copy unsaved; a reload or a
 * successful save brings it back in step with the session. Network printers are the exception:
 * they are stored or deleted at once, and both the copy and the session's list are updated without
 * marking anything unsaved. Loading, saving and refreshing each raise a flag that holds Save back,
 * so that an old answer cannot overwrite newer settings. Coroutines check a `QPointer` after each
 * await, as the screen may have closed meanwhile.
 */
#include "provider/settings_screen_provider.h"

#include <QPointer>

#include <chrono>
#include <stdexcept>

#include "feedback/feedback.h"
#include "pix/pix_generator.h"
#include "provider/add_network_printer_widget_provider.h"
#include "provider/auth_provider.h"
#include "provider/settings_sequential_widget_provider.h"
#include "service/api/configuration_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

// Turns a text of blanks into no text: "  hi  " becomes "hi", and "   " becomes `nullopt`. `save`
// uses it on the two customer messages, so that an emptied one is not sent as blanks.
void settingsTrim(std::optional<QString>& text) {
  if (!text) return;
  const QString trimmed = text->trimmed();
  text = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

void settingsToast(Feedback* out, const QString& text, ToastOverlayTypeEnum type, int seconds) {
  if (out == nullptr) return;
  ToastOptions options;
  options.type = type;
  options.duration = std::chrono::seconds(seconds);
  out->toast(text, std::move(options));
}

}  // namespace

// Works without a session: the base class gets only the feedback and the parent. The configuration
// comes from the caller, and a saved one goes to `onSaved`.
SettingsScreenProvider::SettingsScreenProvider(Api* api, Feedback* feedback,
                                               Configuration configuration, OnSaved onSaved,
                                               QObject* parent)
    : PrinterListProvider(nullptr, nullptr, nullptr, feedback, nullptr, parent),
      api_(api),
      onSaved_(std::move(onSaved)),
      delivery_(deliveryNeeds()) {
  load(std::move(configuration));
}

SettingsScreenProvider::SettingsScreenProvider(SettingsDeps deps,
                                               std::optional<SettingsPageEnum> page,
                                               QObject* parent)
    : PrinterListProvider(deps.auth, deps.localPrinters, deps.bluetooth, deps.feedback,
                          deps.autoPrint, parent),
      api_(deps.api),
      logger_(deps.logger),
      delivery_(deliveryNeeds()) {
  // Works on a copy of the session's configuration, so unsaved edits do not reach other screens.
  // The symbol is remembered before any edit can change it.
  if (auth()) {
    configuration_ = sessionConfiguration();
    serverCurrencySymbol_ = configuration_.currencySymbol;
    updateData();
    notifyListeners();
  }
  if (page) setPage(*page);
}

// A copy through the map form, so that it shares nothing with the original.
Configuration SettingsScreenProvider::copyOf(const Configuration& configuration) {
  return Configuration::fromMap(configuration.toMap());
}

Configuration SettingsScreenProvider::sessionConfiguration() const {
  return auth() ? copyOf(auth()->user().company.configuration) : Configuration{};
}

// For edits that Save must send. Changes that only need a redraw call `notifyListeners` directly,
// so that `mayLeave` does not ask about them.
void SettingsScreenProvider::notify() {
  dirty_ = true;
  notifyListeners();
}

void SettingsScreenProvider::errorToast(const QString& text) {
  if (Feedback* out = feedback()) out->toast(text, ToastOverlayTypeEnum::error);
}

void SettingsScreenProvider::updateData() {
  try {
    const Configuration& c = configuration_;
    const auto money = [](double value) { return CurrencyInputMask::formatDouble(value); };
    text(SettingsText::servicePercentage)
        .setText(NumberText::plain(c.servicePercentage, NumberText::Separator::point));
    text(SettingsText::servicePercentageDescription)
        .setText(c.servicePercentageDescription.value_or(QString()));
    text(SettingsText::couvertValue).setText(money(c.couvertValue));
    text(SettingsText::currencySymbol).setText(c.currencySymbol.value_or(QString()));
    text(SettingsText::pixKey).setText(c.pixKey.value_or(QString()));
    text(SettingsText::deliveryMinValue).setText(money(c.deliveryMinValue));
    text(SettingsText::fixedShippingCost).setText(money(c.fixedShippingCost));
    text(SettingsText::deliveryValuePerKm).setText(money(c.deliveryValuePerKm));
    text(SettingsText::deliveryMinPrice).setText(money(c.deliveryMinPrice));
    // A limit of zero or less shows as an empty field instead of a number.
    text(SettingsText::deliveryMaxKmAccept)
        .setText(c.deliveryMaxKmAccept > 0
                     ? NumberText::fixed(c.deliveryMaxKmAccept, 1, NumberText::Separator::point)
                     : QString());
    text(SettingsText::minDeliveryTime).setText(QString::number(c.minDeliveryTime));
    text(SettingsText::minPickupTime).setText(QString::number(c.minPickupTime));
    text(SettingsText::orderPreparationTime).setText(QString::number(c.orderPreparationTime));
    text(SettingsText::addressRegisterMessage)
        .setText(c.addressRegisterMessage.value_or(QString()));
    text(SettingsText::acceptOrderWithoutFreightMessage)
        .setText(c.acceptOrderWithoutFreightMessage.value_or(QString()));
  } catch (const std::exception& error) {
    errorToast(error);
  }
}

void SettingsScreenProvider::load(Configuration configuration) {
  configuration_ = std::move(configuration);
  // Must be taken from the fresh configuration: `setCurrencySymbolText` later compares with it to
  // decide what an emptied field means.
  serverCurrencySymbol_ = configuration_.currencySymbol;
  updateData();
  pixKeyError_.reset();
  dirty_ = false;
  notifyListeners();
}

QCoro::Task<void> SettingsScreenProvider::loadConfigurations() {
  QPointer<SettingsScreenProvider> self(this);
  // The skeleton shows and Save waits: a user read before a save could
  // otherwise answer after it and bring the old settings back.
  setIsLoading(true);
  try {
    if (auth()) {
      QCoro::Task<void> reloaded = auth()->updateMe();
      co_await std::move(reloaded);
      // After `updateMe` the session holds the new data, but the members may be gone, so the check
      // comes before the copy is replaced.
      if (!self) co_return;
      configuration_ = sessionConfiguration();
      serverCurrencySymbol_ = configuration_.currencySymbol;
      pixKeyError_.reset();
      dirty_ = false;
      updateData();
      notifyListeners();
    }
    // Runs after the session part, and also without a session. If `updateMe` throws, this step is
    // skipped and the error is toasted.
    QCoro::Task<void> printers = loadLocalPrinters();
    co_await std::move(printers);
  } catch (const std::exception& error) {
    if (self) {
      if (Feedback* out = feedback()) out->toast(QString::fromUtf8(error.what()));
    }
  }
  // The object can be disposed and not yet destroyed, so both states are tested before listeners
  // are told.
  if (!self || isDisposed()) co_return;
  setIsLoading(false);
}

bool SettingsScreenProvider::applyToSession(const Configuration& saved) {
  // The callback, when given, takes the place of the session and counts as success.
  if (onSaved_) {
    onSaved_(saved);
    return true;
  }
  if (!auth() || !auth()->isSignedIn()) return false;
  // Changes a copy of the user and hands it back whole, so that `setUser` is the one step that
  // makes the new configuration visible.
  User user = auth()->user();
  user.company.configuration = saved;
  // Stores the user and tells every screen.
  auth()->setUser(std::move(user));
  return true;
}

QCoro::Task<void> SettingsScreenProvider::save() {
  // The flag is raised before the first await, so a second press while a request runs does
  // nothing.
  if (isSaving_) co_return;
  // A Pix code carries the key as typed between its two ends: blanks and a
  // pasted line break would make it one the payer's bank refuses.
  if (configuration_.pixKey) configuration_.pixKey = configuration_.pixKey->trimmed();
  if (configuration_.pixKey && !PixGenerator::keyFits(*configuration_.pixKey)) {
    // The error is a translation key for the field. Returning here leaves `isSaving_` false, so
    // the user can shorten the key and save again.
    pixKeyError_ = QStringLiteral("chave_pix_muito_longa");
    pixKeyFocus().requestFocus();
    notifyListeners();
    co_return;
  }
  pixKeyError_.reset();

  QPointer<SettingsScreenProvider> self(this);
  std::optional<QString> failure;
  isSaving_ = true;
  notifyListeners();
  try {
    settingsTrim(configuration_.addressRegisterMessage);
    settingsTrim(configuration_.acceptOrderWithoutFreightMessage);
    // Thrown inside the `try` so that a missing `Api` takes the same way out as a lost request: a
    // toast, then the flag cleared.
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    // What the server gets is what the session takes, even when a reload
    // replaces the copy meanwhile.
    const Configuration sending = copyOf(configuration_);
    Json body = sending.toMap();
    // A company without a symbol must not be given one by a save, so the entry is taken out of the
    // body whatever `toMap` wrote there.
    if (!sending.currencySymbol) body.as_object().erase("currency_symbol");
    QCoro::Task<ApiReply<Json>> sent = ConfigurationService::update(*api_, std::move(body));
    ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    Feedback* out = feedback();
    if (reply.ok()) {
      serverCurrencySymbol_ = sending.currencySymbol;
      if (applyToSession(sending)) {
        // Edits made while the save ran are still unsaved.
        dirty_ = dirty_ && configuration_.toMap() != sending.toMap();
        settingsToast(out, Translations::tr("configuracoes_salvas_com_sucesso"),
                      ToastOverlayTypeEnum::ok, 9);
      } else {
        // The server has accepted the settings but there is no session to hold them, so the user
        // gets a warning. `dirty_` is left as it was.
        settingsToast(out, Translations::tr("erro_atualizar_configuracoes"),
                      ToastOverlayTypeEnum::warn, 9);
      }
    } else if (out != nullptr && !reply.handled()) {
      const ApiError& error = reply.error();
      const bool ownText = error.serverMessage || error.kind != ApiErrorKind::Refused;
      QCoro::Task<AlertAnswer> shown =
          out->alert(ownText ? reply.message() : Translations::tr("falha_ao_salvar"));
      // Not awaited, so Save becomes available again while the alert is still open.
      fireAndForget(std::move(shown));
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (failure) errorToast(*failure);
  isSaving_ = false;
  notifyListeners();
}

QCoro::Task<bool> SettingsScreenProvider::mayLeave() {
  if (!dirty_) co_return true;
  Feedback* out = feedback();
  // With nobody to ask, the screen may close; answering false would keep the user in it.
  if (out == nullptr) co_return true;
  QCoro::Task<AlertAnswer> asked =
      out->confirm(Translations::tr("sair_sem_salvar_configuracoes"), Translations::tr("sair"),
                   Translations::tr("cancelar"));
  const AlertAnswer answer = co_await std::move(asked);
  co_return answer == AlertAnswer::Confirmed;
}

// The controls page.

void SettingsScreenProvider::setUseStock(bool value) {
  configuration_.useStock = value;
  // Stock cannot show on the menu when it is not being counted. Turning stock on again does not
  // bring the menu option back.
  if (!value) configuration_.showStockOnMenu = false;
  notify();
}

void SettingsScreenProvider::setUseSequentialOrder(bool value) {
  // The sequential and random order descriptions exclude each other, and the one already on wins
  // until the user turns it off. Turning one off is not blocked.
  if (value && configuration_.useRandomOrder) {
    settingsToast(feedback(), Translations::tr("aviso_desabilite_descricao_randomica"),
                  ToastOverlayTypeEnum::warn, 7);
    // Redraws so that the switch falls back to the stored value; nothing was edited, so the copy
    // is not marked unsaved.
    notifyListeners();
    return;
  }
  configuration_.useSequentialOrder = value;
  notify();
}

void SettingsScreenProvider::setUseRandomOrder(bool value) {
  if (value && configuration_.useSequentialOrder) {
    settingsToast(feedback(), Translations::tr("aviso_desabilite_descricao_automatica"),
                  ToastOverlayTypeEnum::warn, 7);
    notifyListeners();
    return;
  }
  configuration_.useRandomOrder = value;
  notify();
}

void SettingsScreenProvider::setServicePercentageText(const QString& text) {
  bool ok = false;
  // Accepts a comma or a point: "12,5" is read as 12.5. Text that is not a number, an empty field
  // included, counts as 0.
  const double value = QString(text).replace(u',', u'.').toDouble(&ok);
  configuration_.servicePercentage = ok ? value : 0;
  notify();
}

void SettingsScreenProvider::setServicePercentageDescriptionText(const QString& text) {
  configuration_.servicePercentageDescription =
      text.isEmpty() ? std::nullopt : std::optional<QString>(text);
  notify();
}

void SettingsScreenProvider::setCouvertValueText(const QString& text) {
  bool ok = false;
  // `unformat` takes off the money mask before the number is read; what still cannot be read
  // counts as 0.
  const double value = CurrencyInputMask::unformat(text).toDouble(&ok);
  configuration_.couvertValue = ok ? value : 0;
  notify();
}

void SettingsScreenProvider::setCurrencySymbolText(const QString& text) {
  // Emptying the field means none only if the server had none, and `save` then leaves the key out.
  // If the server holds "R$", an empty text is kept and sent, which clears the stored symbol.
  configuration_.currencySymbol =
      text.isEmpty() && !serverCurrencySymbol_ ? std::nullopt : std::optional<QString>(text);
  notify();
}

QString SettingsScreenProvider::sequentialText(qint64 number) {
  // Pads to five digits: 42 gives "00042". Longer numbers are not cut, so 123456 stays as it is.
  return QString::number(number).rightJustified(5, u'0');
}

QCoro::Task<void> SettingsScreenProvider::openEditSequential() {
  QPointer<SettingsScreenProvider> self(this);
  try {
    if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o diálogo");
    // `showSequential` takes the holder over, so it is not deleted here. Its callback holds a
    // `QPointer`, because it may run after this provider is gone.
    auto* holder = new SettingsSequentialWidgetProvider(
        configuration_,
        [self](qint64 number) {
          if (!self) return;
          self->configuration_.sequentialOrderNumber = number;
          if (self->dialogs_ != nullptr) self->dialogs_->closeTop();
          self->notify();
        },
        feedback());
    QCoro::Task<void> shown = dialogs_->showSequential(holder);
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

// The printing page.

QList<MyPrinterEntry> SettingsScreenProvider::joinedPrinters() const {
  QList<MyPrinterEntry> joined;
  const QList<Printer>& server = configuration_.printers;
  // The index stored with each printer is its place in the server list, which `editOtherPrinter`
  // and `deleteOtherPrinter` use to find it again.
  for (int i = 0; i < server.size(); ++i) joined.append({server.at(i), i});
  appendOwnPrinters(joined);
  return joined;
}

void SettingsScreenProvider::networkPrinterSaved(const std::optional<Printer>& stored,
                                                 std::optional<int> position) {
  if (!stored) {
    if (dialogs_ != nullptr) dialogs_->closeTop();
    fireAndForget(readPrintersAgain());
    return;
  }
  const Printer& saved = *stored;
  QList<Printer>& printers = configuration_.printers;
  // The list may have changed while the form was open, so the position is checked again. Without a
  // valid one the printer is added at the end.
  if (position && *position >= 0 && *position < printers.size()) {
    printers[*position] = saved;
  } else {
    printers.append(saved);
  }
  // The print dialogs of other screens see it at once; the stored user is
  // written with the next save or reload.
  if (auth()) auth()->setCompanyPrinters(printers);
  // Not `notify`: the printer is already stored, so it does not count as an unsaved edit.
  notifyListeners();
  if (dialogs_ != nullptr) dialogs_->closeTop();
}

QCoro::Task<void> SettingsScreenProvider::readPrintersAgain() {
  QPointer<SettingsScreenProvider> self(this);
  if (!auth()) co_return;
  bool read = false;
  try {
    QCoro::Task<void> reloaded = auth()->updateMe();
    co_await std::move(reloaded);
    read = true;
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
  // After a failed read the copy keeps its printers, since the session has nothing newer to offer.
  if (!self || isDisposed() || !read) co_return;
  // Takes only the printers, so the user's other unsaved edits stay in the copy.
  configuration_.printers = sessionConfiguration().printers;
  notifyListeners();
}

QCoro::Task<void> SettingsScreenProvider::addNetworkPrinter(std::optional<Printer> printer,
                                                            std::optional<int> position) {
  QPointer<SettingsScreenProvider> self(this);
  try {
    if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o formulário");
    // A position means something only when editing. Without a printer it is dropped, and
    // `networkPrinterSaved` then appends.
    const std::optional<int> at = printer ? position : std::nullopt;
    auto* holder = new AddNetworkPrinterWidgetProvider(
        api_, feedback(),
        [self, at](const std::optional<Printer>& saved) {
          if (self) self->networkPrinterSaved(saved, at);
        },
        std::move(printer));
    QCoro::Task<void> shown = dialogs_->showNetworkPrinter(holder);
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> SettingsScreenProvider::editOtherPrinter(Printer printer, int position) {
  QCoro::Task<void> shown = addNetworkPrinter(std::move(printer), position);
  co_await std::move(shown);
}

QCoro::Task<void> SettingsScreenProvider::deleteOtherPrinter(Printer printer, int position) {
  QPointer<SettingsScreenProvider> self(this);
  QList<Printer>& printers = configuration_.printers;
  if (position < 0 || position >= printers.size()) co_return;
  // The printer leaves both lists before the server answers, so the page reacts at once. The
  // removed entries are kept to undo this if the request fails.
  const Printer removed = printers.takeAt(position);
  // The session's list holds the same printers in the same order; should it
  // not, the first printer with the id goes.
  int sessionAt = -1;
  std::optional<Printer> sessionRemoved;
  if (auth()) {
    QList<Printer> session = auth()->user().company.configuration.printers;
    if (position < session.size() && session.at(position).id == removed.id) {
      sessionAt = position;
    } else {
      // For example, with position 0, removed id 7 and session ids 4, 7, 9, place 0 holds 4, so
      // the search settles on index 1. If the id is not found, the session is left alone.
      for (int i = 0; i < session.size(); ++i) {
        if (session.at(i).id == removed.id) {
          sessionAt = i;
          break;
        }
      }
    }
    if (sessionAt >= 0) {
      sessionRemoved = session.takeAt(sessionAt);
      auth()->setCompanyPrinters(session);
    }
  }
  notifyListeners();

  bool deleted = false;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = ConfigurationService::deletePrinter(*api_, printer.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    deleted = reply.ok();
  } catch (const std::exception&) {
    // A lost request is treated like a refusal: nothing confirmed the deletion, so the printer is
    // put back.
    deleted = false;
  }
  if (!self || deleted) co_return;
  // Refused or lost: the printer comes back where it was, in both lists.
  errorToast(Translations::tr(QStringLiteral("erro_excluir_impressora"), printer.printerName));
  QList<Printer>& now = configuration_.printers;
  // The list may have become shorter during the request. A printer taken from place 2 goes in at 1
  // if only one is left, because inserting past the end is not allowed.
  now.insert(std::min<qsizetype>(position, now.size()), removed);
  if (auth() && sessionRemoved) {
    // Reads the session's list again instead of reusing the earlier copy, which would undo changes
    // made during the request.
    QList<Printer> session = auth()->user().company.configuration.printers;
    session.insert(std::min<qsizetype>(sessionAt, session.size()), *sessionRemoved);
    auth()->setCompanyPrinters(session);
  }
  notifyListeners();
}

SettingsDeliveryRules::Needs SettingsScreenProvider::deliveryNeeds() {
  SettingsDeliveryRules::Needs needs;
  needs.owner = this;
  // Points at the member itself, so the delivery rules edit the same copy as the other pages.
  // Reloads assign into this member and the address stays valid.
  needs.configuration = &configuration_;
  needs.notify = [this] { notify(); };
  needs.redraw = [this] { notifyListeners(); };
  needs.feedback = [this] { return feedback(); };
  needs.auth = [this] { return auth(); };
  // Looked up at each call because `setDialogs` runs after the constructor; a pointer copied here
  // would still be null.
  needs.dialogs = [this] { return dialogs_; };
  return needs;
}

// `route` is taken by value because the callers pass a temporary, and the coroutine outlives it
// once it suspends.
QCoro::Task<void> SettingsScreenProvider::openAndRefreshCompany(QString route) {
  QPointer<SettingsScreenProvider> self(this);
  try {
    Feedback* out = feedback();
    if (out == nullptr) co_return;
    QCoro::Task<QVariant> opened = out->openRoute(route);
    co_await std::move(opened);
    if (!self || !auth()) co_return;
    // Only the company's facts come back: the edited copy and the typed
    // texts stay, and Save waits, so that an older read cannot answer after
    // a save.
    refreshingCompany_ = true;
    notifyListeners();
    QCoro::Task<void> reloaded = auth()->updateMe();
    co_await std::move(reloaded);
    if (!self) co_return;
    refreshingCompany_ = false;
    notifyListeners();
  } catch (const std::exception& error) {
    if (!self) co_return;
    refreshingCompany_ = false;
    errorToast(error);
    notifyListeners();
  }
}

QCoro::Task<void> SettingsScreenProvider::updatePaymentMethod() {
  // Passes the task on without being a coroutine, so awaiting it covers the visit to the other
  // screen and the refresh after it.
  return openAndRefreshCompany(QStringLiteral("/paymentMethod/list"));
}

QCoro::Task<void> SettingsScreenProvider::updateCompanyInfo() {
  return openAndRefreshCompany(QStringLiteral("/company/myCompany"));
}

}  // namespace zunaro
