#pragma once

#include <QString>

#include <QCoroTask>

#include <array>
#include <functional>
#include <optional>

#include "models/printer.h"
#include "provider/printer_look_provider.h"
#include "provider/printer_form_options.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The network printer form: the address as four octets and a port, the
// name and the print options of a new printer or of the one being edited,
// sent to the server as they stand on save. The form keeps nothing: the
// saved printer goes to `onSave`.
class AddNetworkPrinterWidgetProvider : public PrinterLookProvider {
  Q_OBJECT

 public:
  // The saved printer; none for a new one whose reply was lost (it may be
  // stored).
  using OnSave = std::function<void(const std::optional<Printer>& saved)>;

  AddNetworkPrinterWidgetProvider(Api* api, Feedback* feedback, OnSave onSave,
                                  std::optional<Printer> printer, QObject* parent = nullptr);

  // Whether a trimmed octet is a whole number 0–255; its text without
  // leading zeros when it is.
  static std::optional<QString> normalOctet(const QString& trimmed);
  // Whether a trimmed port is a whole number 1–65535.
  static bool isValidPort(const QString& trimmed);

  const std::optional<Printer>& printer() const { return printer_; }
  TextEditingController& nameController() { return name_; }
  // Octets 0 to 3.
  TextEditingController& octetController(int index) { return octets_.at(std::size_t(index)); }
  TextEditingController& portController() { return port_; }
  FocusNode& nameFocus() { return nameFocus_; }
  FocusNode& octetFocus(int index) { return octetFocus_.at(std::size_t(index)); }
  FocusNode& portFocus() { return portFocus_; }

  const std::optional<QString>& messageError() const { return messageError_; }
  const std::optional<QString>& nameError() const { return nameError_; }

  void setMessageError(std::optional<QString> value) {
    setAndNotify(messageError_, std::move(value));
  }
  void setNameError(std::optional<QString> value) { setAndNotify(nameError_, std::move(value)); }

  // The change handlers of octets one to four: three characters move the
  // focus on to the next octet or the port.
  void jumpToSecond(const QString& text);
  void jumpToThird(const QString& text);
  void jumpToFourth(const QString& text);
  void jumpToPort(const QString& text);

  // The request body from the fields as they stand (after validation).
  Json body() const;
  // Validates, sends and hands the saved printer to `onSave`.
  [[nodiscard]] QCoro::Task<void> savePrinter();

 private:
  void init();
  void jump(const QString& text, FocusNode& next);
  // The first address or port problem, with the field to focus.
  std::optional<QString> addressProblem(FocusNode** focus) const;

  Api* api_{};
  OnSave onSave_;
  std::optional<Printer> printer_;
  TextEditingController name_;
  std::array<TextEditingController, 4> octets_;
  TextEditingController port_{QStringLiteral("9100")};
  FocusNode nameFocus_;
  std::array<FocusNode, 4> octetFocus_;
  FocusNode portFocus_;
  std::optional<QString> messageError_;
  std::optional<QString> nameError_;
};

}  // namespace zunaro
