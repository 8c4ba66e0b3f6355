/*
 * Saves the picture of a QR card as a PNG file. saveWidgetAsPng drives the sequence: wait until
 * the capture reports ready, take the bytes, ask for a path, write the file, then show a toast
 * whose action reveals it. The holder may be destroyed during a wait, so the coroutine watches it
 * through a QPointer. Failures on the way are thrown and become an error toast in one place.
 */
#include "provider/generate_qr_code_menu_widget_provider.h"

#include <QElapsedTimer>
#include <QSaveFile>

#include <QCoroTimer>

#include <chrono>
#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "interface/file_manager.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// The save's toasts go to the feedback taken when it started: it belongs to
// the scope, so they still show if the card closed meanwhile.
void qrCardToast(Feedback* feedback, const QString& message, ToastOverlayTypeEnum type,
                 std::function<void()> action = {}) {
  if (!feedback) return;
  ToastOptions options;
  options.type = type;
  options.action = std::move(action);
  feedback->toast(message, std::move(options));
}

}  // namespace

GenerateQrCodeMenuWidgetProvider::GenerateQrCodeMenuWidgetProvider(Feedback* feedback,
                                                                   AskSavePath askSavePath,
                                                                   QObject* parent)
    : NotifierDefault(feedback, parent), askSavePath_(std::move(askSavePath)) {}

// For example " Mesa 1/2 " is trimmed to "Mesa 1/2" and becomes "Mesa 1_2".
QString GenerateQrCodeMenuWidgetProvider::fileStem(const QString& slug) {
  QString stem = slug.trimmed();
  // The suggestion names a file, never a folder to save into, and holds no
  // character a file system refuses (table names are typed freely).
  for (QChar& c : stem) {
    if (c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c)) {
      c = QLatin1Char('_');
    }
  }
  // A slug of only spaces is empty after the trim and ends here, so the suggestion is never a bare
  // ".png".
  if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String("..")) {
    return QStringLiteral("cardapio");
  }
  return stem;
}

QCoro::Task<void> GenerateQrCodeMenuWidgetProvider::waitForBoundary() {
  QPointer<GenerateQrCodeMenuWidgetProvider> self(this);
  QElapsedTimer clock;
  clock.start();
  // A missing ready function counts as not ready, so the wait runs its full time and throws. One
  // look every 8 ms gives about 625 looks at most in 5000 ms.
  while (clock.elapsed() < kBoundaryWaitMs) {
    // The holder can go away during the sleep, so this test must come before capture_ is read. It
    // leads to the same throw as the timeout.
    if (!self) break;
    if (capture_.ready && capture_.ready()) co_return;
    co_await QCoro::sleepFor(std::chrono::milliseconds(kBoundaryStepMs));
  }
  throw std::runtime_error("RepaintBoundary indisponível (sem size/pintura) após 5000ms.");
}

QByteArray GenerateQrCodeMenuWidgetProvider::capturePng(std::optional<double> ratio) const {
  return capture_.png ? capture_.png(ratio) : QByteArray();
}

QCoro::Task<void> GenerateQrCodeMenuWidgetProvider::revealInFileManager(QString path,
                                                                        Feedback* feedback) {
  try {
    QCoro::Task<std::optional<QString>> revealing = FileManager::instance().reveal(path);
    const std::optional<QString> failure = co_await std::move(revealing);
    if (failure) qrCardToast(feedback, *failure, ToastOverlayTypeEnum::error);
  } catch (const std::exception& error) {
    qrCardToast(feedback, QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> GenerateQrCodeMenuWidgetProvider::saveWidgetAsPng(QString fileName) {
  QPointer<GenerateQrCodeMenuWidgetProvider> self(this);
  // Read before the first co_await, because the holder it comes from may be gone afterwards.
  Feedback* sink = feedback();
  try {
    QCoro::Task<void> waiting = waitForBoundary();
    co_await std::move(waiting);
    if (!self) co_return;
    // Taken before the path is asked for, so a failed capture is reported without bothering the
    // user with the question.
    const QByteArray png = capturePng();
    if (png.isEmpty()) throw std::runtime_error("Falha ao gerar PNG (byteData nulo).");
    const QString suggested = fileStem(fileName) + QStringLiteral(".png");
    if (!askSavePath_) co_return;
    QCoro::Task<QString> asked = askSavePath_(suggested);
    // No member is touched after this wait, so the file is still written if the holder is
    // destroyed while the user chooses.
    const QString path = co_await std::move(asked);
    if (path.isEmpty()) co_return;
    // Written whole or not at all: an existing file is replaced only once
    // the new one is complete.
    QSaveFile file(path);
    // The order matters: commit is reached only after every byte was accepted. A throw before it
    // makes the QSaveFile destructor discard the temporary data.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
      throw std::runtime_error(file.errorString().toStdString());
    }
    // The action captures the path and the feedback, not the holder, because the toast can be
    // tapped after the card has closed.
    qrCardToast(sink, Translations::tr("imagem_salva_em") + QStringLiteral(": ") + path,
                ToastOverlayTypeEnum::ok,
                [path, sink] { fireAndForget(revealInFileManager(path, sink)); });
  } catch (const std::exception& error) {
    qrCardToast(sink, QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
