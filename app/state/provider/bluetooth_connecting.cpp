/*
 * Finds a printer again by its identifier over BLE and connects to it, keeping failure counts that
 * stretch the back-off and extend the alert. connectTo checks the address, starts a scan and waits
 * on a shared Search, which a matching advert, a scan error or a timer finishes. If nothing was
 * found it falls back to a device seen before, then hands over to tryConnect, which calls itself
 * for each further try. Coroutines here hold a QPointer to the object and check it after a wait,
 * before touching members again.
 */
#include "provider/bluetooth_connecting.h"

#include <QFuture>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <qcorofuture.h>

#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "provider/bluetooth_search.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/printer_logger.h"

namespace zunaro {

BluetoothConnecting::BluetoothConnecting(BluetoothScanState& scan, BluetoothLePlugin* central,
                                         PrinterLogger* log, Feedback* feedback,
                                         BluetoothTiming timing, QObject* parent)
    : QObject(parent),
      scan_(scan),
      central_(central),
      log_(log),
      feedback_(feedback),
      timing_(std::move(timing)) {}

// The alert is started but not waited for, so connecting goes on without the user's answer;
// without a Feedback nothing is shown.
void BluetoothConnecting::alert(const QString& text) {
  if (feedback_) fireAndForget(feedback_->alert(text));
}

// ---- what the scan sees --------------------------------------------------------------

bool BluetoothConnecting::searching() const {
  // A search that has found its device no longer counts, even while connectTo has yet to clear
  // search_.
  return search_ && !search_->found;
}

void BluetoothConnecting::seen(const QString& identifier, quint64 address) {
  if (!searching()) return;
  // Both sides are lower-cased, so an address stored with capital hex digits still matches the
  // identifier built by the transport.
  if (identifier.toLower() == search_->address.toLower()) {
    // The address is stored before finish, because connectTo reads it once it wakes. The empty
    // reason means there was no error.
    search_->found = address;
    search_->finish(std::nullopt);
  }
}

void BluetoothConnecting::scanFailed(const QString& why) {
  // The reason does not fail the job by itself: connectTo still tries a device seen before.
  // Outside a search it is dropped.
  if (search_) search_->finish(why);
}

// ---- connecting ------------------------------------------------------------------------
QCoro::Task<std::optional<QString>> BluetoothConnecting::connectTo(QString address) {
  QPointer<BluetoothConnecting> self(this);
  scan_.connectingChanged();
  if (log_) log_->logBluetoothConnection(address, QStringLiteral("Iniciando conexão"));
  // Hyphens are optional and both cases of hex digits pass. A MAC such as AA:BB:CC:DD:EE:FF is
  // refused, having colons and only 12 digits.
  static const QRegularExpression uuidForm(QStringLiteral(
      "^[0-9a-fA-F]{8}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{12}$"));
  if (!uuidForm.match(address).hasMatch()) {
    const QString text = QStringLiteral("Endereço não é um UUID BLE válido: ") + address;
    if (log_) {
      log_->logBluetoothConnection(address, QStringLiteral("Falha na validação"), std::nullopt,
                                   text);
    }
    alert(text + QStringLiteral(" Para MAC use o modo Serial/Windows."));
    scan_.connectingChanged();
    co_return text;
  }

  // Find the device again, for at most the time limit.
  if (log_) {
    log_->logBluetoothConnection(address, QStringLiteral("Iniciando re-descoberta do dispositivo"));
  }
  // The timer and the scan callback hold their own references, so a late answer still meets a live
  // Search after search_ is cleared or this object is gone.
  auto search = std::make_shared<Search>();
  search->address = address;
  search_ = search;
  QTimer limit;
  limit.setSingleShot(true);
  const qint64 limitMs = timing_.rediscoveryLimit.count();
  QObject::connect(&limit, &QTimer::timeout, &limit, [search, limitMs] {
    search->finish(QStringLiteral("tempo esgotado (%1 ms)").arg(limitMs));
  });
  limit.start(timing_.rediscoveryLimit);
  central_->startScan([search](std::optional<BleError> error) {
    if (error) search->finish(bleErrorText(*error));
  });
  // Wakes when the device is seen, the scan fails or the limit runs out, which is 8000 ms unless
  // the timing says otherwise.
  const std::optional<QString> searchError = co_await search->done.future;
  if (!self) co_return QStringLiteral("transporte Bluetooth encerrado");
  limit.stop();
  std::optional<quint64> device = search->found;
  if (device) {
    if (log_) {
      log_->logBluetoothConnection(address,
                                   QStringLiteral("Dispositivo encontrado durante re-descoberta"));
    }
  } else if (const std::optional<quint64> seenBefore = scan_.seenDevice(address)) {
    // An address from an earlier scan makes up for a failed search, so searchError alone does not
    // end the job.
    device = seenBefore;
    if (log_) log_->logBluetoothConnection(address, QStringLiteral("Usando dispositivo do cache"));
  } else if (log_) {
    log_->logBluetoothConnection(
        address, QStringLiteral("Dispositivo não encontrado"), std::nullopt,
        QStringLiteral("Timeout na re-descoberta: ") + searchError.value_or(QString()));
  }
  // From here on, adverts and scan failures no longer reach this search.
  search_.reset();
  central_->stopScan();
  // The dialog scans through the same plugin, so stopScan ended its scan too; the flag remembers
  // to start it again after the tries.
  if (scan_.isDiscovering()) scanStoppedByJob_ = true;

  if (!device) {
    const QString text =
        QStringLiteral("Não encontrei a impressora anunciando agora (UUID: ") + address + u')';
    if (log_) {
      log_->logBluetoothConnection(address, QStringLiteral("Dispositivo não encontrado"),
                                   std::nullopt, text);
    }
    alert(text + QStringLiteral(". Ligue/Desligue a impressora e aproxime do PC."));
    scan_.connectingChanged();
    co_return text;
  }
  central_->stopScan();
  auto trying = tryConnect(address, *device, 1);
  std::optional<QString> failure = co_await trying;
  if (!self) co_return failure;
  // Both checks are needed: discoveryEnded clears the flag when the dialog's window closes during
  // the tries, and a scan started after that would have nobody to stop it.
  if (scanStoppedByJob_ && scan_.isDiscovering()) {
    // The scan of the discovery dialog goes on for the rest of its window.
    scanStoppedByJob_ = false;
    central_->startScan([](std::optional<BleError>) {});
  }
  scan_.connectingChanged();
  co_return failure;
}

// The address is taken by value because a reference could dangle once the coroutine suspends. An
// empty result means connected; otherwise it is the failure's text.
QCoro::Task<std::optional<QString>> BluetoothConnecting::tryConnect(QString address, quint64 device,
                                                                    int attempt) {
  QPointer<BluetoothConnecting> self(this);
  if (log_) log_->logBluetoothConnection(address, QStringLiteral("Tentando conectar"), attempt);
  BleAnswer<std::optional<BleError>> connected;
  central_->connectDevice(device, connected.callback());
  const std::optional<BleError> error = co_await connected.future;
  if (!self) co_return QStringLiteral("transporte Bluetooth encerrado");
  if (!error) {
    connected_ = device;
    if (log_)
      log_->logBluetoothConnection(address, QStringLiteral("Conectado com sucesso"), attempt);
    lastSuccessfulConnection_.insert(address, nowFrom(timing_.clock));
    // Back to zero, so the next trouble starts again with the short waits and the plain alert.
    connectionFailures_.insert(address, 0);
    scan_.connectingChanged();
    co_return std::nullopt;
  }
  const QString text = bleErrorText(*error);
  // This is a plain substring test: "status: 133" contains "status: 1" and so counts as a GATT
  // error too.
  const bool gatt =
      text.contains(QStringLiteral("status: 1")) || text.contains(QStringLiteral("GATT"));
  if (log_) {
    log_->logBluetoothConnection(
        address, QStringLiteral("Erro na tentativa de conexão"), attempt,
        QStringLiteral("Tentativa %1/%2 - ").arg(attempt).arg(kConnectionTries) + text +
            QStringLiteral(" (GATT Error: ") + bleBoolText(gatt) + u')');
  }
  // The count runs on across calls of connectTo until a connection succeeds. Two jobs that each
  // fail three times leave it at 6.
  const int failures = connectionFailures_.value(address) + 1;
  connectionFailures_.insert(address, failures);
  // Only the last try alerts the user; earlier failures are just logged.
  if (attempt >= kConnectionTries) {
    if (log_) {
      log_->logBluetoothConnection(address, QStringLiteral("Erro fatal na conexão"), std::nullopt,
                                   text);
    }
    alert(connectionAlert(address, text));
    co_return QStringLiteral("Erro ao conectar BLE: ") + text;
  }
  std::chrono::milliseconds wait(attempt * 400);
  // Normal waits are 400 ms after the first try and 800 ms after the second. From the sixth
  // failure in a row they double: a third failing job counts 7 and 8 here and waits 800 and 1600
  // ms.
  if (failures >= 6) {
    if (log_) {
      log_->logBluetoothConnection(
          address, QStringLiteral("Muitas falhas detectadas, aumentando delay"), attempt);
    }
    wait = std::chrono::milliseconds(attempt * 800);
  }
  if (log_)
    log_->logBluetoothConnection(address, QStringLiteral("Aguardando antes de retry"), attempt);
  co_await blePause(timing_, wait);
  if (!self) co_return QStringLiteral("transporte Bluetooth encerrado");
  auto next = tryConnect(address, device, attempt + 1);
  co_return co_await next;
}

QString BluetoothConnecting::connectionAlert(const QString& address, const QString& error) const {
  QString text = QStringLiteral("Erro ao conectar BLE: ") + error +
                 QStringLiteral(
                     "\nDicas: pare o scan, aproxime o device, verifique se não está "
                     "conectado em outro app.");
  const int failures = connectionFailures_.value(address);
  // With three tries a job, the third failed job in a row reaches 9 and the fourth 12, so the long
  // diagnosis first shows on the fourth.
  if (failures > 10) {
#ifdef _WIN32
    const QString settings = QStringLiteral("nas configurações do Windows");
#else
    const QString settings = QStringLiteral("nas configurações de Bluetooth do Linux");
#endif
    text += QStringLiteral(
                "\n\nDIAGNÓSTICO: Muitas falhas consecutivas (%1). Recomendações:\n"
                "1. Remova o pareamento Bluetooth %2\n"
                "2. Desligue e ligue a impressora\n"
                "3. Pareie novamente o dispositivo\n"
                "4. Reinicie o aplicativo")
                .arg(failures)
                .arg(settings);
  } else if (lastSuccessfulConnection_.contains(address)) {
    // Whole minutes, rounded down: 119 seconds give 1.
    const qint64 minutes =
        lastSuccessfulConnection_.value(address).secsTo(nowFrom(timing_.clock)) / 60;
    text += QStringLiteral("\n\nÚltima conexão bem-sucedida: ") + QString::number(minutes) +
            QStringLiteral(" minutos atrás");
  }
  if (error.contains(QStringLiteral("status: 1")) || error.contains(QStringLiteral("GATT"))) {
    text += QStringLiteral(
        "\n\nErro GATT detectado. Possíveis causas:\n"
        "- Impressora já conectada em outro aplicativo\n"
        "- Impressora muito distante\n"
        "- Interferência Bluetooth\n"
        "- Impressora precisa ser reiniciada");
  }
  return text;
}

QCoro::Task<void> BluetoothConnecting::disconnectDevice() {
  if (!connected_) co_return;
  QPointer<BluetoothConnecting> self(this);
  BleAnswer<bool> done;
  // Errors of the disconnection are ignored: the link counts as released.
  bool asked = false;
  try {
    central_->disconnectDevice(*connected_, [answer = done.callback()] { answer(true); });
    asked = true;
  } catch (const std::exception&) {
  }
  // Waits only if the request went out. After an exception no answer may ever come, and the wait
  // could last forever.
  if (asked) co_await done.future;
  if (!self) co_return;
  // Cleared only after the wait, so connected() keeps naming the device until the plugin has
  // answered or the request has thrown.
  connected_.reset();
  scan_.connectingChanged();
}

}  // namespace zunaro
