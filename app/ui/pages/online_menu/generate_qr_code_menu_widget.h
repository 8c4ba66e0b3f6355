#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "provider/notifier_default.h"

namespace zunaro {

class Feedback;
class UrlLauncherPlugin;

// The state holder of one online-menu QR card; a new one for every card.
// The card tells it which widget is the poster; saveWidgetAsPng captures
// that widget.
class GenerateQrCodeMenuWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Asks where to save (suggested file name, type label, extension); empty
  // when the user cancels.
  using AskSavePath = std::function<QCoro::Task<QString>(QString suggested)>;

  // The save's toasts go to `feedback` (may be null).
  explicit GenerateQrCodeMenuWidgetProvider(Feedback* feedback, QObject* parent = nullptr);

  void setCaptureRegion(QWidget* poster) { poster_ = poster; }
  QWidget* captureRegion() const { return poster_; }
  void setAskSavePath(AskSavePath ask) { askSavePath_ = std::move(ask); }

  // The poster as PNG bytes at the screen's pixel ratio; empty when there is
  // nothing to capture.
  QByteArray capturePng() const;
  // Captures the card, asks where to save "<fileName>.png", writes it and
  // confirms with a toast; failures end in an error toast.
  [[nodiscard]] QCoro::Task<void> saveWidgetAsPng(QString fileName);

 private:
  QPointer<QWidget> poster_;
  AskSavePath askSavePath_;
};

// The printable online-menu card: a top bar ("Cardápio digital", view,
// save, close) over a poster with the company's name, the menu title or the
// table's name, the QR code of the link and an instruction to scan it.
class GenerateQrCodeMenuWidget : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString link;
    std::optional<QString> tableName;
    QString companyName;
    QString slug;  // the saved file's name stem
    QColor primary{QColor::fromRgba(0xFF1E487B)};
    UrlLauncherPlugin* launcher{};  // opens the link ("visualizar")
  };

  GenerateQrCodeMenuWidget(Options options, GenerateQrCodeMenuWidgetProvider* provider,
                           QWidget* parent = nullptr);

  const Options& options() const { return options_; }

 Q_SIGNALS:
  void closeRequested();

 private:
  Options options_;
  QPointer<GenerateQrCodeMenuWidgetProvider> provider_;
};

}  // namespace zunaro
