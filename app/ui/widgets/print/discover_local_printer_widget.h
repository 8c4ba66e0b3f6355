#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "provider/local_printer_provider.h"
#include "widgets/kit/dynamic_bottom_sheet.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class Feedback;
class KitDialog;

// The printers installed in the system, from the app's local printer list:
// a progress indicator, the list's error with a retry, an empty view with a
// search again, or one tile per printer. A tile opens the settings form of
// a new local printer; after it saved, the form and this dialog close and
// then `onSaved` runs. Lists once it is first shown.
class DiscoverLocalPrinterWidget : public QWidget {
  Q_OBJECT

 public:
  DiscoverLocalPrinterWidget(LocalPrinterProvider* provider, Feedback* feedback,
                             std::function<void()> onSaved, QWidget* parent = nullptr);

  QStackedWidget* body() const { return stack_; }
  QWidget* progress() const { return progress_; }
  QWidget* errorView() const { return error_; }
  QLabel* errorText() const { return errorText_; }
  QWidget* emptyView() const { return empty_; }
  QWidget* listView() const { return list_; }
  QWidget* closeButton() const { return close_; }
  // The tiles, one per installed printer.
  const QList<QWidget*>& tiles() const { return tiles_; }
  // The settings sheet a tile opened, while it is open.
  BottomSheetDialog* openSheet() const { return sheet_; }

 Q_SIGNALS:
  void closeRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void rebuildTiles();
  void openConfigurePrinter(const QString& printerName);
  void discover();

  QPointer<LocalPrinterProvider> provider_;
  Feedback* feedback_{};
  std::function<void()> onSaved_;
  QStackedWidget* stack_{};
  QWidget* progress_{};
  QWidget* error_{};
  QLabel* errorText_{};
  QWidget* empty_{};
  QWidget* list_{};
  QVBoxLayout* tileLayout_{};
  QList<QWidget*> tiles_;
  QWidget* close_{};
  QPointer<BottomSheetDialog> sheet_;
};

// The discovery in a dialog 700 wide and at most 80 % of the window's
// height over `context`'s window; deleted once closed.
KitDialog* openDiscoverLocalPrinter(QWidget* context, LocalPrinterProvider* provider,
                                    Feedback* feedback, std::function<void()> onSaved);

}  // namespace zunaro
