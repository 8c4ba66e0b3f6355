#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "provider/notifier_default.h"

namespace zunaro {

class Feedback;

// The state holder of one online-menu QR card; a new one for every card.
// The card's poster reaches it as a capture (whether it is laid out and
// shown, and its picture); saveWidgetAsPng waits for it and saves that
// picture where the user says.
class GenerateQrCodeMenuWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // How long the save waits for the poster's first layout, and the step.
  static constexpr int kBoundaryWaitMs = 5000;
  static constexpr int kBoundaryStepMs = 8;

  // What the holder needs of the poster, given by whoever shows it.
  struct Capture {
    // Shown in a shown window, with a width and a height.
    std::function<bool()> ready;
    // PNG bytes at the window's pixel ratio (or the one given); empty when
    // there is nothing to capture.
    std::function<QByteArray(std::optional<double> ratio)> png;
  };

  // Asks where to save (the suggested file name); empty when the user
  // cancels.
  using AskSavePath = std::function<QCoro::Task<QString>(QString suggested)>;

  // The toasts of the save go to `feedback` (none: dropped); `askSavePath`
  // asks where the picture goes (none: as if cancelled).
  explicit GenerateQrCodeMenuWidgetProvider(Feedback* feedback, AskSavePath askSavePath = {},
                                            QObject* parent = nullptr);

  void setCapture(Capture capture) { capture_ = std::move(capture); }
  void setAskSavePath(AskSavePath ask) { askSavePath_ = std::move(ask); }

  // The saved file's stem: the name with path separators and characters a
  // file system refuses made harmless,
  // "cardapio" when it is empty.
  static QString fileStem(const QString& slug);

  // Completes once the poster is ready; throws after kBoundaryWaitMs.
  // Yields to the event loop between looks.
  [[nodiscard]] QCoro::Task<void> waitForBoundary();
  // The poster as PNG bytes; empty when there is nothing to capture.
  QByteArray capturePng(std::optional<double> ratio = std::nullopt) const;
  // Waits for the poster, captures it, asks where to save "<stem>.png",
  // writes it and confirms with a toast whose tap shows the file in the
  // file manager; failures end in an error toast.
  [[nodiscard]] QCoro::Task<void> saveWidgetAsPng(QString fileName);
  // Shows the saved file in the system's file manager; a failure is an
  // error toast through `feedback`.
  [[nodiscard]] static QCoro::Task<void> revealInFileManager(QString path, Feedback* feedback);

 private:
  Capture capture_;
  AskSavePath askSavePath_;
};

}  // namespace zunaro
