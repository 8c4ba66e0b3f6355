/*
 * Picks, prepares and saves files, with the dialogs awaited on the UI thread and slow work sent to
 * workers. Photos go from the open dialog through reading and preparation to the crop dialog. PDFs
 * come either from a widget, rendered to a page image and then drawn into a PDF, or from a
 * caller's build function; both end in savePdfBytes, which asks for the place, writes and
 * announces. The open and save dialogs used here go through askForFile, which turns the plugin's
 * callback into an awaitable answer.
 */
#include "utils/files/file_utils.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>

#include <cmath>

#include "feedback/feedback.h"
#include "interface/file_manager.h"
#include "routes/navigation_service.h"
#include "translations/translations.h"
#include "utils/images/image_decoding.h"
#include "utils/logging/console_line.h"
#include "utils/files/safe_file_name.h"
#include "utils/fire_and_forget.h"
#include "utils/print/a4_pdf.h"
#include "utils/logging/log_categories.h"
#include "widgets/kit/crop_image_dialog.h"
#include "widgets/kit/dialog_service.h"

namespace zunaro {

// Only the first answer counts. The path is stored before done is emitted, because the waiting
// coroutine may resume inside that emit and read it at once.
void detail::FileDialogWait::answer(std::optional<QString> chosen) {
  if (answered) return;
  answered = true;
  path = std::move(chosen);
  Q_EMIT done();
}

namespace {

// Gives the top-level window of the navigation context as the dialog's parent, or null when there
// is no navigation service or context; the dialog is then asked for without a parent.
QWidget* fileUtilsDialogParent() {
  NavigationService* navigation = NavigationService::find();
  QWidget* context = navigation ? navigation->getNavigationContext() : nullptr;
  return context ? context->window() : nullptr;
}

void fileUtilsErrorToast(Feedback* feedback, const QString& text) {
  if (feedback) feedback->toast(text, ToastOverlayTypeEnum::error);
}

std::optional<QByteArray> prepareBytes(const QByteArray& bytes) {
  return ImageDecoding::prepareForUpload(bytes);
}

// Reads a picked file and prepares it (run off the UI thread).
std::optional<QByteArray> readAndPrepare(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcUi) << "cropImage: cannot read the file:" << file.errorString();
    return std::nullopt;
  }
  // Far beyond any photo; a huge file is refused before it is read whole.
  constexpr qint64 kMaxPickedBytes = 64 * 1024 * 1024;
  // The limit itself passes: 67,108,864 bytes are still read, one byte more is refused.
  if (file.size() > kMaxPickedBytes) {
    qCWarning(lcUi) << "cropImage: file too large:" << file.size();
    return std::nullopt;
  }
  return ImageDecoding::prepareForUpload(file.readAll());
}

// Carries the bytes and the error text back from the worker together, since a future delivers a
// single value.
struct BuiltPdf {
  QByteArray bytes;
  QString error;
};

// An empty build function leaves both fields empty, which savePdf treats as a failure and reports
// with its own fallback text.
BuiltPdf buildPdfBytes(const FileUtils::PdfBuild& build) {
  BuiltPdf built;
  if (build) built.bytes = build(&built.error);
  return built;
}

}  // namespace

QCoro::Task<std::optional<QString>> FileUtils::askForFile(FileAccess files, bool save,
                                                          FileDialogOptions options) {
  FileSelectorPlugin* plugin = files.selector;
  if (!plugin) {
    qCWarning(lcUi) << "no file selector registered";
    co_return std::nullopt;
  }
  // The wait object has no parent, so this coroutine must release it itself. The callback holds it
  // weakly, so an answer that comes after its deletion does nothing.
  QPointer<detail::FileDialogWait> wait = new detail::FileDialogWait();
  auto answer = [wait](std::optional<QString> path) {
    if (wait) wait->answer(std::move(path));
  };
  if (save) {
    plugin->saveFile(fileUtilsDialogParent(), options, answer);
  } else {
    plugin->openFile(fileUtilsDialogParent(), options, answer);
  }
  // The plugin may have called back already, inside saveFile or openFile. The done signal is then
  // past, and waiting for it would never end, so the flag is checked first.
  if (wait && !wait->answered) co_await qCoro(wait.data(), &detail::FileDialogWait::done);
  std::optional<QString> path = wait ? wait->path : std::nullopt;
  // This coroutine may be running inside the object's own done signal, so deletion is left to the
  // event loop. The path was copied out above.
  if (wait) wait->deleteLater();
  // An empty path counts as cancelled, so callers need only test whether there is a value.
  if (path && path->isEmpty()) path.reset();
  co_return path;
}

QCoro::Task<std::optional<QString>> FileUtils::pickFile(FileAccess files) {
  return askForFile(files, false, FileDialogOptions{});
}

QCoro::Task<std::optional<QString>> FileUtils::pickPicture(FileAccess files) {
  FileDialogOptions options;
  options.nameFilters = {pictureFilter()};
  return askForFile(files, false, options);
}

QString FileUtils::pictureFilter() {
  // Photo formats people pick, in this order, as far as Qt reads them here.
  static const char* const kPhotoFormats[] = {"png", "jpg", "jpeg", "webp", "bmp", "gif"};
  const QList<QByteArray> readable = QImageReader::supportedImageFormats();
  QStringList patterns;
  for (const char* format : kPhotoFormats) {
    // Only formats on both lists are offered: with readers for png, jpg and jpeg alone, the
    // patterns are "*.png *.jpg *.jpeg".
    if (readable.contains(QByteArray(format))) {
      patterns << QStringLiteral("*.") + QLatin1String(format);
    }
  }
  return Translations::tr(QStringLiteral("filtro_imagens")) + QStringLiteral(" (") +
         patterns.join(u' ') + u')';
}

std::optional<QByteArray> FileUtils::addWhiteBackground(const QByteArray& bytes) {
  return ImageDecoding::addWhiteBackground(bytes);
}

std::optional<QByteArray> FileUtils::compressImage(const std::optional<QByteArray>& bytes) {
  return ImageDecoding::compressImage(bytes);
}

QCoro::Task<std::optional<QByteArray>> FileUtils::prepareImage(QByteArray bytes) {
  QFuture<std::optional<QByteArray>> preparing = QtConcurrent::run(prepareBytes, bytes);
  co_return co_await preparing;
}

// Works in three steps: a worker reads and prepares the file, the crop dialog shows the prepared
// bytes, and the callback gets the outcome. The callback runs on the awaiting thread, never on the
// worker.
QCoro::Task<void> FileUtils::cropImage(FileAccess files, QWidget* context, QString file,
                                       std::function<void(std::optional<ImageData>)> onResult) {
  // The context can be destroyed while the worker runs, so it is watched and tested again after
  // the wait.
  QPointer<QWidget> guard(context);
  QFuture<std::optional<QByteArray>> preparing = QtConcurrent::run(readAndPrepare, file);
  const std::optional<QByteArray> prepared = co_await preparing;
  if (!prepared) {
    fileUtilsErrorToast(files.feedback,
                        Translations::tr(QStringLiteral("falha_ao_carregar_imagem")));
    if (onResult) onResult(std::nullopt);
    co_return;
  }
  // If the context is gone or hidden by now, the task ends without a dialog and without calling
  // onResult. A caller that needs an answer must start from a default, as pickAndCropPhoto does
  // with its empty result.
  if (!guard || !guard->isVisible()) co_return;
  auto* dialog = new CropImageDialog(*prepared);
  // Shared between this coroutine and the signal handler: the picture arrives through the cropped
  // signal, while the dialog's result code arrives separately when it closes.
  auto cropped = std::make_shared<std::optional<ImageData>>();
  QObject::connect(dialog, &CropImageDialog::cropped, dialog,
                   [cropped](const QByteArray& bytes) { *cropped = ImageData{bytes}; });
  QCoro::Task<int> showing = DialogService::instance().show(dialog);
  const int code = co_await std::move(showing);
  // A picture delivered by a dialog that then closed without being accepted is discarded, so the
  // callback gets none.
  if (code != QDialog::Accepted) cropped->reset();
  if (onResult) onResult(*cropped);
}

// Lays the component out at page width, paints it whole into one image, then fits that image on
// the page. It must run on the UI thread, as it works on a live widget. A null component gives a
// null image.
QImage FileUtils::renderA4(QWidget* component) {
  if (!component) return {};
  // One pixel stands for one point, so the page is 595 by 842 pixels after rounding 595.28 and
  // 841.89.
  const QSize page(int(std::lround(kA4Width)), int(std::lround(kA4Height)));
  // These settings, and the size given below, stay on the component after the capture.
  component->setLayoutDirection(Qt::LeftToRight);
  component->setAttribute(Qt::WA_DontShowOnScreen);
  // The full width of the page; its height is what the layout asks for.
  int height = component->hasHeightForWidth() ? component->heightForWidth(page.width())
                                              : component->sizeHint().height();
  // A component without a layout or a size hint of its own can report -1 here; it then gets the
  // full page height, 842.
  if (height <= 0) height = page.height();
  component->resize(page.width(), height);
  // Places the children for the new size now; a component that was never shown would otherwise be
  // painted with their old geometry.
  if (QLayout* layout = component->layout()) layout->activate();
  component->ensurePolished();

  QImage shot(component->size(), QImage::Format_ARGB32_Premultiplied);
  // With a ratio of 1, the image's width and height are the component's own, which the scaling
  // below relies on.
  shot.setDevicePixelRatio(1);
  shot.fill(Qt::white);
  // Without DrawWindowBackground the component's window background is left out, so the white fill
  // stays behind the children.
  component->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);

  QImage surface(page, QImage::Format_RGB32);
  surface.fill(Qt::white);
  QPainter painter(&surface);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Scaled down to fit, never up, aligned to the top centre.
  const double scale =
      std::min({1.0, double(page.width()) / shot.width(), double(page.height()) / shot.height()});
  // A component of 595 by 1684 gets scale 842 / 1684 = 0.5: it is drawn 297.5 by 842, starting
  // 148.75 from the left. One of 595 by 400 keeps scale 1 and leaves white below.
  const QSizeF drawn(shot.width() * scale, shot.height() * scale);
  painter.drawImage(QRectF(QPointF((page.width() - drawn.width()) / 2, 0), drawn), shot);
  // The painter has to let go of the image before it is returned.
  painter.end();
  return surface;
}

// Draws the picture centred inside the margins. The picture must not be null, since its width and
// height are divisors; generatePdfFromWidget checks this first.
QByteArray FileUtils::buildA4Pdf(const QImage& picture, QString* error) {
  return zunaro::buildA4Pdf(
      QMarginsF(kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin), {},
      QPainter::SmoothPixmapTransform,
      [&picture](QPdfWriter& writer, QPainter& painter) {
        // Only the size of the printable area is used, placed at the origin: A4 less 56.69 on each
        // side is about 482 by 729 points.
        const QRectF area(QPointF(0, 0), writer.pageLayout().paintRect(QPageLayout::Point).size());
        // Unlike renderA4, there is no cap at 1, so a small picture is enlarged. A 595 by 842 page
        // gets about 0.81, limited by the width.
        const double scale =
            std::min(area.width() / picture.width(), area.height() / picture.height());
        const QSizeF drawn(picture.width() * scale, picture.height() * scale);
        const QRectF target(area.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        painter.drawImage(target, picture);
      },
      error);
}

QCoro::Task<std::optional<QString>> FileUtils::generatePdfFromWidget(FileAccess files,
                                                                     QString fileName,
                                                                     QWidget* component) {
  // The component may be deleted during the pause below, so it is reached only through this
  // pointer afterwards.
  QPointer<QWidget> guard(component);
  // The layout settles and late pictures arrive before the capture.
  co_await QCoro::sleepFor(std::chrono::milliseconds(100));
  if (!guard) {
    qCWarning(lcUi) << "generatePdfFromWidget: the component is gone";
    co_return std::nullopt;
  }
  const QImage picture = renderA4(guard);
  if (picture.isNull()) {
    qCWarning(lcUi) << "generatePdfFromWidget: capture failed";
    co_return std::nullopt;
  }
  QString error;
  const QByteArray pdf = buildA4Pdf(picture, &error);
  if (pdf.isEmpty()) {
    fileUtilsErrorToast(files.feedback, error);
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<QString>> saving = savePdfBytes(files, std::move(fileName), pdf);
  co_return co_await std::move(saving);
}

// The build function runs on a worker, so it must not touch widgets and must own what it captures
// or know that it outlives the wait.
QCoro::Task<std::optional<QString>> FileUtils::savePdf(FileAccess files, QString fileName,
                                                       PdfBuild build) {
  QFuture<BuiltPdf> building = QtConcurrent::run(buildPdfBytes, std::move(build));
  const BuiltPdf built = co_await building;
  if (built.bytes.isEmpty()) {
    qCWarning(lcUi) << "savePdf: not made:" << built.error;
    fileUtilsErrorToast(files.feedback, built.error.isEmpty()
                                            ? QStringLiteral("não foi possível criar o PDF")
                                            : built.error);
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<QString>> saving =
      savePdfBytes(files, std::move(fileName), built.bytes);
  co_return co_await std::move(saving);
}

QCoro::Task<std::optional<QString>> FileUtils::savePdfBytes(FileAccess files, QString fileName,
                                                            QByteArray pdf) {
  FileDialogOptions options;
  options.title = QStringLiteral("Salvar PDF");
  // The extension is added before the name is cleaned, so safeFileName sees the whole name.
  options.suggestedName = safeFileName(fileName + QStringLiteral(".pdf"));
  options.nameFilters = {QStringLiteral("PDF (*.pdf)")};
  QCoro::Task<std::optional<QString>> asking = askForFile(files, true, options);
  const std::optional<QString> target = co_await std::move(asking);
  if (!target) {
    printConsoleLine(QStringLiteral("Usuário cancelou o salvamento"));
    co_return std::nullopt;
  }

  QSaveFile out(*target);
  // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure at
  // an earlier step leaves an existing file as it was. The short circuit keeps commit from running
  // after a short write.
  if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit()) {
    const QString reason = out.errorString();
    qCWarning(lcUi) << "savePdf: not written:" << reason;
    fileUtilsErrorToast(files.feedback, reason);
    co_return std::nullopt;
  }
  printConsoleLine(QStringLiteral("PDF salvo em: ") + *target);
  announceSaved(files.feedback, *target);
  co_return *target;
}

namespace {

// Runs after a tap on the toast, with no caller waiting for it, so a failure can only be told
// through the feedback.
QCoro::Task<void> revealSavedFile(Feedback* feedback, QString path) {
  QCoro::Task<std::optional<QString>> revealing = FileManager::instance().reveal(path);
  const std::optional<QString> failure = co_await std::move(revealing);
  if (failure && feedback) feedback->toast(*failure, ToastOverlayTypeEnum::error);
}

}  // namespace

// The tap may come long after this returns, so the action keeps its own copy of the path. It keeps
// the feedback as a plain pointer, which must still be alive then.
void FileUtils::announceSaved(Feedback* feedback, const QString& path) {
  if (!feedback) return;
  ToastOptions toast;
  toast.type = ToastOverlayTypeEnum::ok;
  toast.action = [feedback, path] { fireAndForget(revealSavedFile(feedback, path)); };
  // Separators are changed for display only: on Windows "C:/docs/a.pdf" shows with backslashes,
  // while the action keeps the path as given.
  feedback->toast(QStringLiteral("Arquivo salvo com sucesso: ") + QDir::toNativeSeparators(path),
                  std::move(toast));
}

QCoro::Task<std::optional<ImageData>> pickAndCropPhoto(FileAccess files,
                                                       QPointer<QWidget> context) {
  QCoro::Task<std::optional<QString>> picking = FileUtils::pickPicture(files);
  const std::optional<QString> file = co_await std::move(picking);
  // The context may have gone while the open dialog was up; without it there is nothing to crop
  // over.
  if (!file || !context) co_return std::nullopt;
  // Starts empty, so a crop that ends without calling back also yields none. Shared ownership
  // keeps it valid for as long as the callback exists.
  auto result = std::make_shared<std::optional<ImageData>>();
  QCoro::Task<void> cropping = FileUtils::cropImage(
      files, context, *file, [result](std::optional<ImageData> image) { *result = image; });
  co_await std::move(cropping);
  std::optional<ImageData> cropped = *result;
  co_return cropped;
}

std::function<QCoro::Task<std::optional<ImageData>>()> photoPicker(FileAccess files,
                                                                   QWidget* context) {
  // Held weakly, so the picker may outlive the widget; called after that, it answers none.
  QPointer<QWidget> self(context);
  return [files, self] { return pickAndCropPhoto(files, self); };
}

}  // namespace zunaro
