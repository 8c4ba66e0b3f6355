/*
 * Holds the fields of a network printer form, checks them and sends them to the server. The
 * constructor fills the fields from a printer passed in; otherwise they keep their defaults. On
 * save the address and port are checked first and the name second, then body() builds the request
 * from the same fields and PrinterService sends it. A stored printer goes to onSave, a refusal not
 * yet handled to the error alert, and an exception to a toast.
 */
#include "provider/add_network_printer_widget_provider.h"

#include <QPointer>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/printer_service.h"
#include "translations/translations.h"

namespace zunaro {
namespace {

// What the refusal alert reads: the reply's body, or the failure's text.
Json refusalOf(const ApiReply<Printer>& reply) {
  // An object body is passed on whole, with a message added only where it has none; other bodies
  // are replaced by an object holding just the message.
  if (reply.error().body.is_object()) {
    JsonObject body = reply.error().body.as_object();
    if (!body.contains("message")) body["message"] = jsonString(reply.message());
    return body;
  }
  JsonObject body;
  body["message"] = jsonString(reply.message());
  return body;
}

}  // namespace

AddNetworkPrinterWidgetProvider::AddNetworkPrinterWidgetProvider(Api* api, Feedback* feedback,
                                                                 OnSave onSave,
                                                                 std::optional<Printer> printer,
                                                                 QObject* parent)
    : PrinterLookProvider(feedback, parent),
      api_(api),
      onSave_(std::move(onSave)),
      printer_(std::move(printer)) {
  init();
}

std::optional<QString> AddNetworkPrinterWidgetProvider::normalOctet(const QString& trimmed) {
  // At most three characters, so toInt() below cannot overflow. Examples: "007" becomes "7", "255"
  // stays, "256" and "1a" give nothing.
  if (trimmed.isEmpty() || trimmed.size() > 3) return std::nullopt;
  for (QChar c : trimmed) {
    // Compared with plain 0 to 9, which keeps out signs and the digits of other scripts.
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const int value = trimmed.toInt();
  if (value > 255) return std::nullopt;
  return QString::number(value);
}

bool AddNetworkPrinterWidgetProvider::isValidPort(const QString& trimmed) {
  // Five digits reach 99999 at most, which fits an int; the range check then refuses "0" and
  // "65536".
  if (trimmed.isEmpty() || trimmed.size() > 5) return false;
  for (QChar c : trimmed) {
    if (c < u'0' || c > u'9') return false;
  }
  const int value = trimmed.toInt();
  return value >= 1 && value <= 65535;
}

void AddNetworkPrinterWidgetProvider::init() {
  if (!printer_) return;
  try {
    const Printer& p = *printer_;
    name_.setText(p.printerName);
    const QStringList parts = p.printerAddress.split(u'.');
    // An address that does not split into exactly four parts, such as "printer.local", leaves the
    // octet fields empty, while the name, port and look are still taken over.
    if (parts.size() == 4) {
      for (int i = 0; i < 4; ++i) octets_.at(std::size_t(i)).setText(parts.at(i));
    }
    port_.setText(p.printerPort);
    takeLookOf(p);
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void AddNetworkPrinterWidgetProvider::jump(const QString& text, FocusNode& next) {
  try {
    // "19" stays in its field, "192" moves on; after a shorter octet the user has to change
    // fields.
    if (text.trimmed().size() == 3) next.requestFocus();
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void AddNetworkPrinterWidgetProvider::jumpToSecond(const QString& text) {
  jump(text, octetFocus_[1]);
}
void AddNetworkPrinterWidgetProvider::jumpToThird(const QString& text) {
  jump(text, octetFocus_[2]);
}
void AddNetworkPrinterWidgetProvider::jumpToFourth(const QString& text) {
  jump(text, octetFocus_[3]);
}
void AddNetworkPrinterWidgetProvider::jumpToPort(const QString& text) {
  jump(text, portFocus_);
}

std::optional<QString> AddNetworkPrinterWidgetProvider::addressProblem(FocusNode** focus) const {
  // Emptiness is checked over the whole address first, so a missing octet is reported before an
  // invalid one. *focus is left untouched in that case, and savePrinter() then moves no focus.
  for (const TextEditingController& octet : octets_) {
    if (octet.text().trimmed().isEmpty()) return Translations::tr("ip_campos_obrigatorios");
  }
  for (std::size_t i = 0; i < octets_.size(); ++i) {
    if (!normalOctet(octets_[i].text().trimmed())) {
      *focus = const_cast<FocusNode*>(&octetFocus_[i]);
      return Translations::tr("ip_campo_invalido");
    }
  }
  const QString port = port_.text().trimmed();
  if (port.isEmpty()) {
    *focus = const_cast<FocusNode*>(&portFocus_);
    return Translations::tr("informe_porta");
  }
  if (!isValidPort(port)) {
    *focus = const_cast<FocusNode*>(&portFocus_);
    return Translations::tr("porta_invalida");
  }
  return std::nullopt;
}

Json AddNetworkPrinterWidgetProvider::body() const {
  QStringList octets;
  for (const TextEditingController& octet : octets_) {
    const QString trimmed = octet.text().trimmed();
    // An octet that normalOctet() refuses goes in as typed, since body() can be called without
    // validation; a valid "010" goes in as "10".
    octets << normalOctet(trimmed).value_or(trimmed);
  }
  const auto text = [](const QString& value) { return jsonString(value); };
  JsonObject body;
  body["printer_name"] = text(name_.text().trimmed());
  body["printer_address"] = text(octets.join(u'.'));
  body["printer_port"] = text(port_.text().trimmed());
  const std::optional<PrinterOptionItem>& paper = selectedPaper();
  const auto size = [&](const std::optional<PrinterOptionItem>& item, const char* none) {
    return text(item ? item->value : QString::fromLatin1(none));
  };
  const std::optional<PrintLocaleEnum> sector = printLocale();
  // No paper chosen is sent as null, while unset font sizes fall back to a named size.
  body["printer_size"] = paper ? text(paper->value) : Json(nullptr);
  body["printer_font_size"] = size(selectedFontSize(), "small");
  body["printer_font_size_kitchen"] = size(selectedKitchenFontSize(), "small");
  body["printer_font_size_company_name"] = size(selectedCompanyNameFontSize(), "big");
  // PrintLocaleEnum::all and no choice at all are both sent as null.
  body["print_locale"] =
      sector && *sector != PrintLocaleEnum::all ? text(toWire(*sector)) : Json(nullptr);
  body["has_auto_cut"] = hasAutoCut();
  // A printer with id 0 counts as new, here and in savePrinter(), so no id is sent for it.
  if (printer_ && printer_->id > 0) body["id"] = printer_->id;
  return body;
}

QCoro::Task<void> AddNetworkPrinterWidgetProvider::savePrinter() {
  // Turns null if this object is destroyed during the request; after the await, members are
  // touched only behind this check.
  QPointer<AddNetworkPrinterWidgetProvider> self(this);
  Feedback* out = feedback();
  // The form may be closed while the request runs: keep what is needed.
  OnSave onSave = onSave_;
  try {
    setIsLoading(true);
    FocusNode* focus = nullptr;
    if (std::optional<QString> problem = addressProblem(&focus)) {
      messageError_ = std::move(problem);
      if (focus != nullptr) focus->requestFocus();
      setIsLoading(false);
      co_return;
    }
    messageError_.reset();
    if (name_.text().trimmed().isEmpty()) {
      nameError_ = Translations::tr("informe_nome_impressora");
      nameFocus_.requestFocus();
      setIsLoading(false);
      co_return;
    }
    nameError_.reset();
    notifyListeners();
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    Json request = body();
    // Worked out before the await, because printer_ may be gone afterwards.
    const bool creates = !printer_ || printer_->id <= 0;
    QCoro::Task<ApiReply<Printer>> sent = PrinterService::saveNetwork(*api_, std::move(request));
    ApiReply<Printer> reply = co_await std::move(sent);
    if (reply.ok()) {
      if (onSave) onSave(reply.value());
    } else if (creates && createMayBeStored(reply.error())) {
      // The new printer may be stored: done as after a success without it.
      warnCreateMayBeStored(out, reply.error());
      if (onSave) onSave(std::nullopt);
    } else if (out != nullptr && !reply.handled()) {
      QCoro::Task<AlertAnswer> shown = out->alertErrors(refusalOf(reply));
      co_await std::move(shown);
    }
  } catch (const std::exception& error) {
    if (out != nullptr) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) setIsLoading(false);
}

}  // namespace zunaro
