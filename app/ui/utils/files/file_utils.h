#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "interface/platform_plugins.h"
#include "utils/images/image_data.h"

class QWidget;

namespace zunaro {

class Feedback;

// What the file helpers work with, given by whoever calls them: the host's
// file dialogs (none: no dialog, as if cancelled) and the feedback their
// errors and confirmations go to (none: only a console line).
struct FileAccess {
  FileSelectorPlugin* selector{};
  Feedback* feedback{};
};

namespace detail {
// Turns a file dialog's callback into something a task can wait for, also
// when the answer comes before the task waits.
class FileDialogWait : public QObject {
  Q_OBJECT

 public:
  bool answered{false};
  std::optional<QString> path;
  void answer(std::optional<QString> chosen);

 Q_SIGNALS:
  void done();
};
}  // namespace detail

// How the application touches files and pictures: picking and preparing a
// photo for upload, cropping it, and turning a component into a one-page PDF.
// Failures end in none, a console line or an error toast; nothing throws.
class FileUtils {
 public:
  // The A4 page in points, and its 2 cm margins.
  static constexpr double kA4Width = 595.28;
  static constexpr double kA4Height = 841.89;
  static constexpr double kPdfMargin = 56.69;

  // The file chosen in the system's open dialog; none when cancelled.
  [[nodiscard]] static QCoro::Task<std::optional<QString>> pickFile(FileAccess files);
  // The same dialog offering only the pictures this machine can read.
  [[nodiscard]] static QCoro::Task<std::optional<QString>> pickPicture(FileAccess files);
  // That dialog's filter: "Imagens (*.png *.jpg *.jpeg ...)" in the
  // interface language, with the formats of the installed image readers.
  static QString pictureFilter();

  static std::optional<QByteArray> addWhiteBackground(const QByteArray& bytes);
  static std::optional<QByteArray> compressImage(const std::optional<QByteArray>& bytes);
  // Both steps of an upload's preparation, off the UI thread.
  [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> prepareImage(QByteArray bytes);

  // Reads the picked file, prepares it and shows the crop dialog; the
  // callback receives the cropped picture, or none (cancelled, or the file
  // is no picture: then no dialog shows).
  [[nodiscard]] static QCoro::Task<void> cropImage(
      FileAccess files, QWidget* context, QString file,
      std::function<void(std::optional<ImageData>)> onResult);

  // The component rendered off screen onto a white A4 page in points, put
  // in a one-page A4 PDF with 2 cm margins, and saved where the user says
  // ("Salvar PDF", proposing fileName + ".pdf"). The saved file, written
  // before it is answered; none when cancelled or on failure.
  [[nodiscard]] static QCoro::Task<std::optional<QString>> generatePdfFromWidget(
      FileAccess files, QString fileName, QWidget* component);

  // A PDF drawn by `build` (run off the UI thread; empty bytes with the
  // reason in its error mean failure, shown as an error toast) and saved
  // like the one above: the dialog comes only once the bytes are made.
  using PdfBuild = std::function<QByteArray(QString* error)>;
  [[nodiscard]] static QCoro::Task<std::optional<QString>> savePdf(FileAccess files,
                                                                   QString fileName,
                                                                   PdfBuild build);

  // The two halves of that, for tests and other exports.
  static QImage renderA4(QWidget* component);
  static QByteArray buildA4Pdf(const QImage& picture, QString* error = nullptr);

  // Asks where to save fileName + ".pdf", writes the bytes there and says
  // where they went.
  [[nodiscard]] static QCoro::Task<std::optional<QString>> savePdfBytes(FileAccess files,
                                                                        QString fileName,
                                                                        QByteArray pdf);

  // Tells where a file went: "Arquivo salvo com sucesso: <path>", the path
  // as written; a tap shows it in the file manager.
  static void announceSaved(Feedback* feedback, const QString& path);

  // The system's open or save dialog over the current window, awaited.
  [[nodiscard]] static QCoro::Task<std::optional<QString>> askForFile(FileAccess files, bool save,
                                                                      FileDialogOptions options);
};

// Picks a file and crops it into a photo; none when either is cancelled.
[[nodiscard]] QCoro::Task<std::optional<ImageData>> pickAndCropPhoto(FileAccess files,
                                                                     QPointer<QWidget> context);

// That pick as a holder's picker, over `context` while it lives.
std::function<QCoro::Task<std::optional<ImageData>>()> photoPicker(FileAccess files,
                                                                   QWidget* context);

}  // namespace zunaro
