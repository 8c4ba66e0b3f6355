#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "provider/print_order_widget_provider.h"

class QButtonGroup;
class QCheckBox;
class QVBoxLayout;

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class KitText;

// The print sheet's content: the printers to choose from, the document
// (receipt, kitchen ticket, tickets), "only marked lines" and the print
// button. It stays open after printing, so another document can follow.
class PrintOrderWidget : public QWidget {
  Q_OBJECT

 public:
  // Takes the holder over.
  explicit PrintOrderWidget(PrintOrderWidgetProvider* provider, QWidget* parent = nullptr);
  ~PrintOrderWidget() override;

  PrintOrderWidgetProvider& provider() const { return *provider_; }

  // Opens the sheet titled "imprimir_pedido" over `context`; with
  // `onSettings`, a "configuracoes" action in its top bar runs it.
  static BottomSheetDialog* open(QWidget* context, PrintOrderWidgetProvider* provider,
                                 std::function<void()> onSettings);

 private:
  void refresh();

  QPointer<PrintOrderWidgetProvider> provider_;
  KitText* summary_{};
  QWidget* printerList_{};
  QButtonGroup* printers_{};
  QButtonGroup* documents_{};
  QCheckBox* onlySelected_{};
  ButtonApp* print_{};
};

}  // namespace zunaro
