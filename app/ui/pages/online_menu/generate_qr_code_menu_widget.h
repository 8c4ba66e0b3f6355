#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "provider/notifier_default.h"
#include "utils/files/file_utils.h"

namespace zunaro {

class Feedback;
class UrlLauncherPlugin;

// The state holder of one online-menu QR card; a new one for every card.
// The card tells it which widget is the poster; saveWidgetAsPng captures
// that widget.
class GenerateQrCodeMenuWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // How long the save waits for the poster's first layout, and the step.
  static constexpr int kBoundaryWaitMs = 5000;
  static constexpr int kBoundaryStepMs = 8;

  // Asks where to save (the suggested file name); empty when the user
  // cancels. The default asks the file selector of `files`.
  using AskSavePath = std::function<QCoro::Task<QString>(QString suggested)>;

  // The save dialog goes through `files.selector`; the error toasts to the
  // toast overlay.
  explicit GenerateQrCodeMenuWidgetProvider(FileAccess files, QObject* parent = nullptr);

  void setCaptureRegion(QWidget* poster) { poster_ = poster; }
  QWidget* captureRegion() const { return poster_; }
  void setAskSavePath(AskSavePath ask) { askSavePath_ = std::move(ask); }

  // The saved file's stem: the name with path separators and characters a
  // file system refuses made harmless,
  // "cardapio" when it is empty.
  static QString fileStem(const QString& slug);

  // The poster once it is shown with a width and a height; throws after
  // kBoundaryWaitMs. Yields to the event loop between looks.
  [[nodiscard]] QCoro::Task<QWidget*> waitForBoundary();
  // The poster as PNG bytes at its window's pixel ratio (or the one given);
  // empty when there is nothing to capture.
  QByteArray capturePng(std::optional<double> ratio = std::nullopt) const;
  // Waits for the poster, captures it, asks where to save "<stem>.png",
  // writes it and confirms with a toast whose tap shows the file in the
  // file manager; failures end in an error toast.
  [[nodiscard]] QCoro::Task<void> saveWidgetAsPng(QString fileName);
  // Shows the saved file in the system's file manager.
  [[nodiscard]] static QCoro::Task<void> revealInFileManager(QString path);

 private:
  [[nodiscard]] QCoro::Task<QString> askWithSelector(QString suggested);

  QPointer<QWidget> poster_;
  FileAccess files_;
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
    QString slug;     // the saved file's name stem
    QString logoUrl;  // the company's logo thumbnail; empty: the no-photo tile
    QColor primary{QColor::fromRgba(0xFF1E487B)};
    UrlLauncherPlugin* launcher{};  // opens the link ("visualizar")
  };

  GenerateQrCodeMenuWidget(Options options, GenerateQrCodeMenuWidgetProvider* provider,
                           QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  // The saved picture's name before fileStem: the slug, followed by the
  // table's name on a table's poster.
  static QString savedName(const Options& options);

 Q_SIGNALS:
  void closeRequested();

 private:
  Options options_;
  QPointer<GenerateQrCodeMenuWidgetProvider> provider_;
};

}  // namespace zunaro
