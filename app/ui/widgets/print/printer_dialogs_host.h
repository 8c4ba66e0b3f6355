#pragma once

#include <QList>
#include <QPointer>

#include <QCoroTask>

#include <functional>

#include "provider/printer_list_provider.h"

class QDialog;
class QWidget;

namespace zunaro {

class Feedback;

// A screen's side of a printers list: opens the printer forms and
// discoveries over `host`, keeps the ones still open, and closes the newest
// when asked. `Dialogs` is the holder's interface (MyPrintersDialogs or one
// that extends it); a screen with more dialogs opens them through track().
template <class Dialogs>
class PrinterDialogsHost : public Dialogs {
 public:
  PrinterDialogsHost(QWidget* host, Feedback* feedback) : host_(host), feedback_(feedback) {}

  // The dialogs and sheets opened for the holder that are still open.
  QList<QDialog*> openDialogs() const;

  // Each opens its dialog at once; the task completes once it has closed.
  [[nodiscard]] QCoro::Task<void> showLocalDiscovery(LocalPrinterProvider* provider,
                                                     std::function<void()> onSaved) override;
  [[nodiscard]] QCoro::Task<void> showBluetoothDiscovery(
      DiscoverPrinterWidgetProvider* holder) override;
  [[nodiscard]] QCoro::Task<void> showBluetoothSettings(
      PrinterBluetoothRegisterWidgetProvider* holder) override;
  [[nodiscard]] QCoro::Task<void> showLocalSettings(
      ConfigureLocalPrinterWidgetProvider* holder) override;
  void closeTop() override;

 protected:
  // Completes when the dialog has closed.
  [[nodiscard]] QCoro::Task<void> track(QDialog* dialog);
  QWidget* dialogHost() const { return host_; }
  Feedback* dialogFeedback() const { return feedback_; }

 private:
  QWidget* host_{};
  Feedback* feedback_{};
  QList<QPointer<QDialog>> open_;
};

}  // namespace zunaro
