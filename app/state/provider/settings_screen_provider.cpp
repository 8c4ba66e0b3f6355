#include "provider/settings_screen_provider.h"

#include <QPointer>

#include <chrono>
#include <stdexcept>

#include "feedback/feedback.h"
#include "interface/bluetooth_provider_interface.h"
#include "pix/pix_generator.h"
#include "provider/add_network_printer_widget_provider.h"
#include "provider/auth_provider.h"
#include "provider/auto_print_provider.h"
#include "provider/configure_local_printer_widget_provider.h"
#include "provider/discover_printer_widget_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/printer_bluetooth_register_widget_provider.h"
#include "provider/settings_sequential_widget_provider.h"
#include "service/api/configuration_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

void settingsTrim(std::optional<QString>& text) {
  if (!text) return;
  const QString trimmed = text->trimmed();
  text = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A decimal number with at least one digit after the point: 10 → "10.0".
QString settingsDecimalText(double value) {
  QString text = QString::number(value, 'g', 15);
  if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
  return text;
}

QString settingsTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

void settingsToast(Feedback* out, const QString& text, ToastOverlayTypeEnum type, int seconds) {
  if (out == nullptr) return;
  ToastOptions options;
  options.type = type;
  options.duration = std::chrono::seconds(seconds);
  out->toast(text, std::move(options));
}

}  // namespace

SettingsScreenProvider::SettingsScreenProvider(Api* api, Feedback* feedback,
                                               Configuration configuration, OnSaved onSaved,
                                               QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), onSaved_(std::move(onSaved)) {
  load(std::move(configuration));
}

SettingsScreenProvider::SettingsScreenProvider(SettingsDeps deps,
                                               std::optional<SettingsPageEnum> page,
                                               QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      api_(deps.api),
      auth_(deps.auth),
      local_(deps.localPrinters),
      bluetooth_(deps.bluetooth),
      logger_(deps.logger),
      autoPrint_(deps.autoPrint) {
  if (auth_) {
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
  return auth_ ? copyOf(auth_->user().company.configuration) : Configuration{};
}

void SettingsScreenProvider::setPage(SettingsPageEnum page) {
  page_ = page;
  notifyListeners();
}

void SettingsScreenProvider::notify() {
  dirty_ = true;
  notifyListeners();
}

void SettingsScreenProvider::errorToast(const std::exception& error) {
  errorToast(QString::fromUtf8(error.what()));
}

void SettingsScreenProvider::errorToast(const QString& text) {
  if (Feedback* out = feedback()) out->toast(text, ToastOverlayTypeEnum::error);
}

void SettingsScreenProvider::updateData() {
  try {
    const Configuration& c = configuration_;
    const auto money = [](double value) { return CurrencyInputMask::formatDouble(value); };
    text(SettingsText::servicePercentage).setText(settingsDecimalText(c.servicePercentage));
    text(SettingsText::servicePercentageDescription)
        .setText(c.servicePercentageDescription.value_or(QString()));
    text(SettingsText::couvertValue).setText(money(c.couvertValue));
    text(SettingsText::currencySymbol).setText(c.currencySymbol.value_or(QString()));
    text(SettingsText::pixKey).setText(c.pixKey.value_or(QString()));
    text(SettingsText::deliveryMinValue).setText(money(c.deliveryMinValue));
    text(SettingsText::fixedShippingCost).setText(money(c.fixedShippingCost));
    text(SettingsText::deliveryValuePerKm).setText(money(c.deliveryValuePerKm));
    text(SettingsText::deliveryMinPrice).setText(money(c.deliveryMinPrice));
    text(SettingsText::deliveryMaxKmAccept)
        .setText(c.deliveryMaxKmAccept > 0 ? QString::number(c.deliveryMaxKmAccept, 'f', 1)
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
    if (auth_) {
      QCoro::Task<void> reloaded = auth_->updateMe();
      co_await std::move(reloaded);
      if (!self) co_return;
      configuration_ = sessionConfiguration();
      serverCurrencySymbol_ = configuration_.currencySymbol;
      pixKeyError_.reset();
      dirty_ = false;
      updateData();
      notifyListeners();
    }
    QCoro::Task<void> printers = loadLocalPrinters();
    co_await std::move(printers);
  } catch (const std::exception& error) {
    if (self) {
      if (Feedback* out = feedback()) out->toast(QString::fromUtf8(error.what()));
    }
  }
  if (!self || isDisposed()) co_return;
  setIsLoading(false);
}

QCoro::Task<void> SettingsScreenProvider::loadLocalPrinters() {
  QPointer<SettingsScreenProvider> self(this);
  try {
    if (!local_) co_return;
    QCoro::Task<void> loaded = local_->loadSavedPrinters();
    co_await std::move(loaded);
    if (!self) co_return;
    if (local_) localPrinters_ = local_->savedPrinters();
    notifyListeners();
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

bool SettingsScreenProvider::applyToSession(const Configuration& saved) {
  if (onSaved_) {
    onSaved_(saved);
    return true;
  }
  if (!auth_ || !auth_->isSignedIn()) return false;
  User user = auth_->user();
  user.company.configuration = saved;
  // Stores the user and tells every screen.
  auth_->setUser(std::move(user));
  return true;
}

QCoro::Task<void> SettingsScreenProvider::save() {
  if (isSaving_) co_return;
  // A Pix code carries the key as typed between its two ends: blanks and a
  // pasted line break would make it one the payer's bank refuses.
  if (configuration_.pixKey) configuration_.pixKey = configuration_.pixKey->trimmed();
  if (configuration_.pixKey && !PixGenerator::keyFits(*configuration_.pixKey)) {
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
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    // What the server gets is what the session takes, even when a reload
    // replaces the copy meanwhile.
    const Configuration sending = copyOf(configuration_);
    Json body = sending.toMap();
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
        settingsToast(out, settingsTr("configuracoes_salvas_com_sucesso"), ToastOverlayTypeEnum::ok,
                      9);
      } else {
        settingsToast(out, settingsTr("erro_atualizar_configuracoes"), ToastOverlayTypeEnum::warn,
                      9);
      }
    } else if (out != nullptr && !reply.handled()) {
      const ApiError& error = reply.error();
      const bool ownText = error.serverMessage || error.kind != ApiErrorKind::Refused;
      QCoro::Task<AlertAnswer> shown =
          out->alert(ownText ? reply.message() : settingsTr("falha_ao_salvar"));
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
  if (out == nullptr) co_return true;
  QCoro::Task<AlertAnswer> asked = out->confirm(settingsTr("sair_sem_salvar_configuracoes"),
                                                settingsTr("sair"), settingsTr("cancelar"));
  const AlertAnswer answer = co_await std::move(asked);
  co_return answer == AlertAnswer::Confirmed;
}

// The controls page.

void SettingsScreenProvider::setUseStock(bool value) {
  configuration_.useStock = value;
  if (!value) configuration_.showStockOnMenu = false;
  notify();
}

void SettingsScreenProvider::setUseSequentialOrder(bool value) {
  if (value && configuration_.useRandomOrder) {
    settingsToast(feedback(), settingsTr("aviso_desabilite_descricao_randomica"),
                  ToastOverlayTypeEnum::warn, 7);
    notifyListeners();
    return;
  }
  configuration_.useSequentialOrder = value;
  notify();
}

void SettingsScreenProvider::setUseRandomOrder(bool value) {
  if (value && configuration_.useSequentialOrder) {
    settingsToast(feedback(), settingsTr("aviso_desabilite_descricao_automatica"),
                  ToastOverlayTypeEnum::warn, 7);
    notifyListeners();
    return;
  }
  configuration_.useRandomOrder = value;
  notify();
}

void SettingsScreenProvider::setServicePercentageText(const QString& text) {
  bool ok = false;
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
  const double value = CurrencyInputMask::unformat(text).toDouble(&ok);
  configuration_.couvertValue = ok ? value : 0;
  notify();
}

void SettingsScreenProvider::setCurrencySymbolText(const QString& text) {
  configuration_.currencySymbol =
      text.isEmpty() && !serverCurrencySymbol_ ? std::nullopt : std::optional<QString>(text);
  notify();
}

QString SettingsScreenProvider::sequentialText(qint64 number) {
  return QString::number(number).rightJustified(5, u'0');
}

QCoro::Task<void> SettingsScreenProvider::openEditSequential() {
  QPointer<SettingsScreenProvider> self(this);
  try {
    if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o diálogo");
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
  for (int i = 0; i < server.size(); ++i) joined.append({server.at(i), i});
  if (auth_) {
    const QList<Printer>& bluetooth = auth_->printersIos();
    for (int i = 0; i < bluetooth.size(); ++i) joined.append({bluetooth.at(i), i});
  }
  for (int i = 0; i < localPrinters_.size(); ++i) joined.append({localPrinters_.at(i), i});
  return joined;
}

QCoro::Task<void> SettingsScreenProvider::openLocalPrinter() {
  QPointer<SettingsScreenProvider> self(this);
  try {
    if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir a busca");
    QCoro::Task<void> shown = dialogs_->showLocalDiscovery(local_.data(), [self] {
      if (self) fireAndForget(self->loadLocalPrinters());
    });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

void SettingsScreenProvider::networkPrinterSaved(const Printer& saved,
                                                 std::optional<int> position) {
  QList<Printer>& printers = configuration_.printers;
  if (position && *position >= 0 && *position < printers.size()) {
    printers[*position] = saved;
  } else {
    printers.append(saved);
  }
  // The print dialogs of other screens see it at once; the stored user is
  // written with the next save or reload.
  if (auth_) auth_->setCompanyPrinters(printers);
  notifyListeners();
  if (dialogs_ != nullptr) dialogs_->closeTop();
}

QCoro::Task<void> SettingsScreenProvider::addNetworkPrinter(std::optional<Printer> printer,
                                                            std::optional<int> position) {
  QPointer<SettingsScreenProvider> self(this);
  try {
    if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o formulário");
    const std::optional<int> at = printer ? position : std::nullopt;
    auto* holder = new AddNetworkPrinterWidgetProvider(
        api_, feedback(),
        [self, at](const Printer& saved) {
          if (self) self->networkPrinterSaved(saved, at);
        },
        std::move(printer));
    QCoro::Task<void> shown = dialogs_->showNetworkPrinter(holder);
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> SettingsScreenProvider::openBluetoothPrinter() {
  QPointer<SettingsScreenProvider> self(this);
  try {
    if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir a busca");
    auto* holder = new DiscoverPrinterWidgetProvider(bluetooth_.data(), feedback(),
                                                     [self](const Printer& printer) {
                                                       if (!self) return;
                                                       if (self->auth_)
                                                         self->auth_->addPrinterIos(printer);
                                                       if (self->dialogs_ != nullptr)
                                                         self->dialogs_->closeTop();
                                                     });
    QCoro::Task<void> shown = dialogs_->showBluetoothDiscovery(holder);
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> SettingsScreenProvider::openEditPrinter(Printer printer, int position) {
  QPointer<SettingsScreenProvider> self(this);
  try {
    if (printer.printerType == u"bluetooth") {
      QCoro::Task<void> shown = openEditPrinterBluetooth(std::move(printer), position);
      co_await std::move(shown);
    } else if (printer.printerType == u"local") {
      QCoro::Task<void> shown = openEditLocalPrinter(std::move(printer));
      co_await std::move(shown);
    } else {
      QCoro::Task<void> shown = addNetworkPrinter(std::move(printer), position);
      co_await std::move(shown);
    }
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> SettingsScreenProvider::openEditPrinterBluetooth(Printer printer, int position) {
  if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o formulário");
  QPointer<SettingsScreenProvider> self(this);
  auto* holder = new PrinterBluetoothRegisterWidgetProvider(
      [self, position](const Printer& edited) {
        if (!self) return;
        if (self->auth_) self->auth_->replacePrinterIos(edited, position);
        self->notifyListeners();
        if (self->dialogs_ != nullptr) self->dialogs_->closeTop();
      },
      std::move(printer), feedback());
  QCoro::Task<void> shown = dialogs_->showBluetoothSettings(holder);
  co_await std::move(shown);
}

QCoro::Task<void> SettingsScreenProvider::openEditLocalPrinter(Printer printer) {
  if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o formulário");
  QPointer<SettingsScreenProvider> self(this);
  const QString name = printer.printerName;
  auto* holder = new ConfigureLocalPrinterWidgetProvider(
      local_.data(), feedback(),
      [self] {
        if (!self) return;
        if (self->dialogs_ != nullptr) self->dialogs_->closeTop();
        fireAndForget(self->loadLocalPrinters());
      },
      name, std::move(printer));
  QCoro::Task<void> shown = dialogs_->showLocalSettings(holder);
  co_await std::move(shown);
}

QCoro::Task<void> SettingsScreenProvider::deletePrinter(Printer printer, int position) {
  QPointer<SettingsScreenProvider> self(this);
  Feedback* out = feedback();
  try {
    if (out == nullptr) co_return;
    QString question =
        Translations::tr(QStringLiteral("confirmar_exclusao_impressora"), printer.printerName);
    if (autoPrint_ && autoPrint_->printerUsedByRules(printer)) {
      question += QStringLiteral("\n\n") +
                  Translations::tr(QStringLiteral("impressora_usada_na_impressao_automatica"));
    }
    QCoro::Task<AlertAnswer> asked =
        out->confirm(question, settingsTr("excluir"), settingsTr("cancelar"));
    const AlertAnswer answer = co_await std::move(asked);
    if (!self || answer != AlertAnswer::Confirmed) co_return;
    if (printer.printerType == u"bluetooth") {
      if (auth_) auth_->removePrinterIos(position);
      notifyListeners();
    } else if (printer.printerType == u"local") {
      QCoro::Task<void> removed = deleteLocalPrinter(std::move(printer));
      co_await std::move(removed);
    } else {
      QCoro::Task<void> removed = deletePrinterApi(std::move(printer), position);
      co_await std::move(removed);
    }
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> SettingsScreenProvider::deleteLocalPrinter(Printer printer) {
  QPointer<SettingsScreenProvider> self(this);
  if (!local_) co_return;
  QCoro::Task<bool> removed = local_->removePrinter(printer.id);
  co_await std::move(removed);
  if (!self) co_return;
  QCoro::Task<void> loaded = loadLocalPrinters();
  co_await std::move(loaded);
}

QCoro::Task<void> SettingsScreenProvider::deletePrinterApi(Printer printer, int position) {
  QPointer<SettingsScreenProvider> self(this);
  QList<Printer>& printers = configuration_.printers;
  if (position < 0 || position >= printers.size()) co_return;
  const Printer removed = printers.takeAt(position);
  // The session's list holds the same printers in the same order; should it
  // not, the first printer with the id goes.
  int sessionAt = -1;
  std::optional<Printer> sessionRemoved;
  if (auth_) {
    QList<Printer> session = auth_->user().company.configuration.printers;
    if (position < session.size() && session.at(position).id == removed.id) {
      sessionAt = position;
    } else {
      for (int i = 0; i < session.size(); ++i) {
        if (session.at(i).id == removed.id) {
          sessionAt = i;
          break;
        }
      }
    }
    if (sessionAt >= 0) {
      sessionRemoved = session.takeAt(sessionAt);
      auth_->setCompanyPrinters(session);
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
    deleted = false;
  }
  if (!self || deleted) co_return;
  // Refused or lost: the printer comes back where it was, in both lists.
  errorToast(Translations::tr(QStringLiteral("erro_excluir_impressora"), printer.printerName));
  QList<Printer>& now = configuration_.printers;
  now.insert(std::min<qsizetype>(position, now.size()), removed);
  if (auth_ && sessionRemoved) {
    QList<Printer> session = auth_->user().company.configuration.printers;
    session.insert(std::min<qsizetype>(sessionAt, session.size()), *sessionRemoved);
    auth_->setCompanyPrinters(session);
  }
  notifyListeners();
}

}  // namespace zunaro
