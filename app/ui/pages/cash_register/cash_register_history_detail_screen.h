#pragma once

#include <QWidget>

#include "models/cash_register.h"
#include "pages/cash_register/cash_register_screen.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/list_pages.h"

class QScrollArea;

namespace zunaro {

class BottomSheetDialog;
class CashRegisterHistoryDetailScreenProvider;
class ErrorPage;
class SimpleSkeleton;

// The route "/cash-flow/register/history/detail": one closed shift, its
// closing result and data beside (from 900 pixels) or above its figures,
// and its report printed on a printer of the user's choice.
class CashRegisterHistoryDetailScreen : public QWidget {
  Q_OBJECT

 public:
  // Starts loading the shift's figures at once.
  CashRegisterHistoryDetailScreen(CashRegisterScreenDeps deps, CashRegister shift,
                                  QWidget* parent = nullptr);

  CashRegisterHistoryDetailScreenProvider& provider() const { return *provider_; }
  ToolbarApp* toolbar() const { return toolbar_; }
  QWidget* printButton() const { return print_; }
  ListPages* views() const { return stack_; }
  SimpleSkeleton* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return error_; }
  QScrollArea* loadedView() const { return loaded_; }
  // Null until the figures are shown.
  TwoBlockColumns* columns() const { return columns_; }

  // The shift report through the printer picker.
  BottomSheetDialog* showPrintDialog();

 private:
  void refresh();
  void buildLoaded();

  CashRegisterScreenDeps deps_;
  CashRegisterHistoryDetailScreenProvider* provider_{};
  ToolbarApp* toolbar_{};
  QWidget* print_{};
  ListPages* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  QScrollArea* loaded_{};
  TwoBlockColumns* columns_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
