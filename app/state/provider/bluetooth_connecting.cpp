#include "provider/bluetooth_provider.h"

#include <QFuture>
#include <QRegularExpression>
#include <QTimer>

#include <qcorofuture.h>
#include <qcorotimer.h>

#include <algorithm>

#include "feedback/feedback.h"
#include "provider/bluetooth_search.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/printer_logger.h"
// Connecting to a printer: found again by a short search, then connected,
// with the alert that tells the user why not.

namespace zunaro {

// ---- connecting ------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> BluetoothProviderBleUnified::connectTo(QString address) {
  QPointer<BluetoothProviderBleUnified> self(this);
  notifyListeners();
  if (log_) log_->logBluetoothConnection(address, QStringLiteral("Iniciando conexão"));
  static const QRegularExpression uuidForm(QStringLiteral(
      "^[0-9a-fA-F]{8}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{12}$"));
  if (!uuidForm.match(address).hasMatch()) {
    const QString text = QStringLiteral("Endereço não é um UUID BLE válido: ") + address;
    if (log_) {
      log_->logBluetoothConnection(address, QStringLiteral("Falha na validação"), std::nullopt,
                                   text);
    }
    alert(text + QStringLiteral(" Para MAC use o modo Serial/Windows."));
    notifyListeners();
    co_return text;
  }

  // Find the device again, for at most the time limit.
  if (log_) {
    log_->logBluetoothConnection(address, QStringLiteral("Iniciando re-descoberta do dispositivo"));
  }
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
  const std::optional<QString> searchError = co_await search->done.future;
  if (!self) co_return QStringLiteral("transporte Bluetooth encerrado");
  limit.stop();
  std::optional<quint64> device = search->found;
  if (device) {
    if (log_) {
      log_->logBluetoothConnection(address,
                                   QStringLiteral("Dispositivo encontrado durante re-descoberta"));
    }
  } else if (devices_.contains(address)) {
    device = devices_.value(address);
    if (log_) log_->logBluetoothConnection(address, QStringLiteral("Usando dispositivo do cache"));
  } else if (log_) {
    log_->logBluetoothConnection(
        address, QStringLiteral("Dispositivo não encontrado"), std::nullopt,
        QStringLiteral("Timeout na re-descoberta: ") + searchError.value_or(QString()));
  }
  search_.reset();
  central_->stopScan();
  if (isDiscovering_) scanStoppedByJob_ = true;

  if (!device) {
    const QString text =
        QStringLiteral("Não encontrei a impressora anunciando agora (UUID: ") + address + u')';
    if (log_) {
      log_->logBluetoothConnection(address, QStringLiteral("Dispositivo não encontrado"),
                                   std::nullopt, text);
    }
    alert(text + QStringLiteral(". Ligue/Desligue a impressora e aproxime do PC."));
    notifyListeners();
    co_return text;
  }
  central_->stopScan();
  auto trying = tryConnect(address, *device, 1);
  std::optional<QString> failure = co_await trying;
  if (!self) co_return failure;
  if (scanStoppedByJob_ && isDiscovering_) {
    // The scan of the discovery dialog goes on for the rest of its window.
    scanStoppedByJob_ = false;
    central_->startScan([](std::optional<BleError>) {});
  }
  notifyListeners();
  co_return failure;
}

QCoro::Task<std::optional<QString>> BluetoothProviderBleUnified::tryConnect(QString address,
                                                                            quint64 device,
                                                                            int attempt) {
  QPointer<BluetoothProviderBleUnified> self(this);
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
    connectionFailures_.insert(address, 0);
    notifyListeners();
    co_return std::nullopt;
  }
  const QString text = bleErrorText(*error);
  const bool gatt =
      text.contains(QStringLiteral("status: 1")) || text.contains(QStringLiteral("GATT"));
  if (log_) {
    log_->logBluetoothConnection(
        address, QStringLiteral("Erro na tentativa de conexão"), attempt,
        QStringLiteral("Tentativa %1/%2 - ").arg(attempt).arg(kConnectionTries) + text +
            QStringLiteral(" (GATT Error: ") + bleBoolText(gatt) + u')');
  }
  const int failures = connectionFailures_.value(address) + 1;
  connectionFailures_.insert(address, failures);
  if (attempt >= kConnectionTries) {
    if (log_) {
      log_->logBluetoothConnection(address, QStringLiteral("Erro fatal na conexão"), std::nullopt,
                                   text);
    }
    alert(connectionAlert(address, text));
    co_return QStringLiteral("Erro ao conectar BLE: ") + text;
  }
  std::chrono::milliseconds wait(attempt * 400);
  if (failures >= 6) {
    if (log_) {
      log_->logBluetoothConnection(
          address, QStringLiteral("Muitas falhas detectadas, aumentando delay"), attempt);
    }
    wait = std::chrono::milliseconds(attempt * 800);
  }
  if (log_)
    log_->logBluetoothConnection(address, QStringLiteral("Aguardando antes de retry"), attempt);
  co_await pause(wait);
  if (!self) co_return QStringLiteral("transporte Bluetooth encerrado");
  auto next = tryConnect(address, device, attempt + 1);
  co_return co_await next;
}

QString BluetoothProviderBleUnified::connectionAlert(const QString& address,
                                                     const QString& error) const {
  QString text = QStringLiteral("Erro ao conectar BLE: ") + error +
                 QStringLiteral(
                     "\nDicas: pare o scan, aproxime o device, verifique se não está "
                     "conectado em outro app.");
  const int failures = connectionFailures_.value(address);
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

}  // namespace zunaro
