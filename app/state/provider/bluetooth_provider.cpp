#include "provider/bluetooth_provider.h"

#include <QFuture>
#include <QRegularExpression>
#include <QTimer>

#include <qcorofuture.h>
#include <qcorotimer.h>

#include <algorithm>

#include "feedback/feedback.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/printer_logger.h"

namespace zunaro {
namespace {

const QString kType = QStringLiteral("Bluetooth");

// The known write characteristics of serial BLE modules, best first.
const QStringList& knownWriteCharacteristics() {
  static const QStringList uuids = {
      QStringLiteral("0000ffe1-0000-1000-8000-00805f9b34fb"),
      QStringLiteral("49535343-8841-43f4-a8d4-ecbe34729bb3"),
      QStringLiteral("0000fff1-0000-1000-8000-00805f9b34fb"),
      QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e"),
      QStringLiteral("0000abf1-0000-1000-8000-00805f9b34fb"),
      QStringLiteral("00001101-0000-1000-8000-00805f9b34fb"),
  };
  return uuids;
}

bool writable(const BleCharacteristic& c) {
  return c.write || c.writeWithoutResponse;
}

QString propertyNames(const BleCharacteristic& c) {
  QStringList names;
  if (c.read) names << QStringLiteral("read");
  if (c.write) names << QStringLiteral("write");
  if (c.writeWithoutResponse) names << QStringLiteral("writeWithoutResponse");
  if (c.notify) names << QStringLiteral("notify");
  if (c.indicate) names << QStringLiteral("indicate");
  return names.join(QStringLiteral(", "));
}

QString kindName(BleWriteKind kind) {
  return kind == BleWriteKind::withResponse ? QStringLiteral("withResponse")
                                            : QStringLiteral("withoutResponse");
}

QString boolText(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString errorText(const BleError& error) {
  return error.message.isEmpty() ? error.code : error.message;
}

// A central call answered through its callback, as a future.
template <class T>
struct Answer {
  std::shared_ptr<QPromise<T>> promise = std::make_shared<QPromise<T>>();
  QFuture<T> future;
  Answer() {
    promise->start();
    future = promise->future();
  }
  auto callback() const {
    return [promise = promise](T value) {
      if (promise->future().isFinished()) return;
      promise->addResult(std::move(value));
      promise->finish();
    };
  }
};

struct Chosen {
  QString service;
  BleCharacteristic characteristic;
};

// The write characteristic: a known one that takes writes, else the first
// that takes writes, else the first of the first service.
std::optional<Chosen> findWriteCharacteristic(const QList<BleService>& services,
                                              const QString& address, PrinterLogger* log) {
  const auto entry = [&](const QString& message, PrinterLogger::LogLevel level,
                         PrinterLogger::Data data) {
    if (log) log->log(message, level, {std::nullopt, kType, address, std::move(data)});
  };
  entry(QStringLiteral("Iniciando busca inteligente de característica de escrita"),
        PrinterLogger::LogLevel::info,
        {{QStringLiteral("Número de serviços"), QString::number(services.size())}});
  for (const QString& known : knownWriteCharacteristics()) {
    for (const BleService& service : services) {
      for (const BleCharacteristic& c : service.characteristics) {
        if (c.uuid.toLower() == known && writable(c)) {
          entry(QStringLiteral("Característica encontrada via UUID conhecido"),
                PrinterLogger::LogLevel::success,
                {{QStringLiteral("UUID"), known}, {QStringLiteral("Service"), service.uuid}});
          return Chosen{service.uuid, c};
        }
      }
    }
  }
  entry(QStringLiteral("UUID conhecido não encontrado, buscando qualquer característica com write"),
        PrinterLogger::LogLevel::info, {});
  for (const BleService& service : services) {
    for (const BleCharacteristic& c : service.characteristics) {
      if (writable(c)) {
        entry(QStringLiteral("Característica genérica encontrada"),
              PrinterLogger::LogLevel::warning,
              {{QStringLiteral("UUID"), c.uuid},
               {QStringLiteral("Service"), service.uuid},
               {QStringLiteral("Properties"), propertyNames(c)}});
        return Chosen{service.uuid, c};
      }
    }
  }
  entry(QStringLiteral("Nenhuma característica com write encontrada, tentando primeira disponível"),
        PrinterLogger::LogLevel::warning, {});
  if (!services.isEmpty() && !services.first().characteristics.isEmpty()) {
    const BleCharacteristic& first = services.first().characteristics.first();
    entry(QStringLiteral("Usando primeira característica disponível (última tentativa)"),
          PrinterLogger::LogLevel::warning,
          {{QStringLiteral("UUID"), first.uuid},
           {QStringLiteral("Properties"), propertyNames(first)}});
    return Chosen{services.first().uuid, first};
  }
  return std::nullopt;
}

}  // namespace

// A running search for one device before connecting.
struct BluetoothProviderBleUnified::Search {
  QString address;
  std::optional<quint64> found;
  Answer<std::optional<QString>> done;  // none: found; else why it ended
  void finish(std::optional<QString> why) { done.callback()(std::move(why)); }
};

BluetoothProviderBleUnified::BluetoothProviderBleUnified(BluetoothLePlugin* central,
                                                         PrinterLogger* log, Feedback* feedback,
                                                         BluetoothTiming timing, QObject* parent)
    : BluetoothProviderBase(nullptr, parent),
      central_(central),
      log_(log),
      feedback_(feedback),
      timing_(std::move(timing)) {
  if (central_) {
    QPointer<BluetoothProviderBleUnified> self(this);
    BluetoothLePlugin::ScanEvents events;
    events.discovered = [self](quint64 address, std::optional<QString> name) {
      if (self) self->onAdvert(address, std::move(name));
    };
    events.failed = [self](BleError error) {
      if (self) self->onScanFailure(error);
    };
    central_->setScanEvents(std::move(events));
  }
}

BluetoothProviderBleUnified::~BluetoothProviderBleUnified() {
  if (central_) central_->setScanEvents({});
}

void BluetoothProviderBleUnified::dispose() {
  if (central_) central_->setScanEvents({});
  BluetoothProviderBase::dispose();
}

QString BluetoothProviderBleUnified::deviceIdentifier(quint64 address) {
  return QStringLiteral("00000000-0000-0000-0000-") +
         QStringLiteral("%1").arg(address & 0xFFFFFFFFFFFFull, 12, 16, QChar(u'0')).toLower();
}

QList<BtDevice> BluetoothProviderBleUnified::items() const {
  QList<BtDevice> devices;
  for (const QString& id : order_) {
    const QString name = deviceNames_.value(id);
    devices.append({name.isEmpty() ? QStringLiteral("BLE Device") : name, id});
  }
  return devices;
}

void BluetoothProviderBleUnified::helpBluetooth() {
  alert(QStringLiteral(
      "Ative o Bluetooth, aproxime a impressora BLE e aguarde alguns segundos pela detecção."));
}

void BluetoothProviderBleUnified::alert(const QString& text) {
  if (feedback_) fireAndForget(feedback_->alert(text));
}

QCoro::Task<void> BluetoothProviderBleUnified::pause(std::chrono::milliseconds duration) {
  if (timing_.sleep) {
    co_await timing_.sleep(duration);
  } else {
    co_await QCoro::sleepFor(duration);
  }
}

void BluetoothProviderBleUnified::record(quint64 address, const QString& name) {
  const QString id = deviceIdentifier(address);
  if (!devices_.contains(id)) order_.append(id);
  devices_.insert(id, address);
  deviceNames_.insert(id, name);
}

void BluetoothProviderBleUnified::onAdvert(quint64 address, std::optional<QString> name) {
  const QString id = deviceIdentifier(address);
  if (search_ && !search_->found) {
    // A job's search records every device, named or not.
    QString shown = name && !name->isEmpty() ? *name : deviceNames_.value(id);
    record(address, shown.isEmpty() ? QStringLiteral("BLE Device") : shown);
    if (id.toLower() == search_->address.toLower()) {
      search_->found = address;
      search_->finish(std::nullopt);
    }
  }
  if (isDiscovering_ && name && !name->isEmpty()) {
    record(address, *name);
    if (log_)
      log_->logBluetoothDiscovery(QStringLiteral("Dispositivo encontrado"), int(order_.size()));
    notifyListeners();
  }
}

void BluetoothProviderBleUnified::onScanFailure(const BleError& error) {
  if (search_) search_->finish(errorText(error));
  if (isDiscovering_ && log_) {
    log_->logBluetoothDiscovery(QStringLiteral("Erro no stream de descoberta"), std::nullopt,
                                errorText(error));
  }
}

QCoro::Task<std::optional<BleError>> BluetoothProviderBleUnified::startScan() {
  Answer<std::optional<BleError>> started;
  central_->startScan(started.callback());
  co_return co_await started.future;
}

// ---- the scan ------------------------------------------------------------------

QCoro::Task<void> BluetoothProviderBleUnified::loadConnecteds() {
  if (isDiscovering_) co_return;
  QPointer<BluetoothProviderBleUnified> self(this);
  isDiscovering_ = true;
  setIsLoading(true);
  if (log_) log_->logBluetoothDiscovery(QStringLiteral("Iniciando descoberta"));
  std::optional<QString> fatal;
  if (!central_) {
    fatal = QStringLiteral("Bluetooth LE indisponível neste computador");
  } else {
    co_await pause(std::chrono::milliseconds(1));
    if (!self) co_return;
    std::optional<BleError> failure = co_await startScan();
    if (!self) co_return;
    if (failure) {
      const QString code = failure->code.toLower();
      const bool known = failure->message.contains(QStringLiteral("Recebido")) ||
                         code.contains(QStringLiteral("hresult_error"));
      if (log_) {
        log_->logBluetoothDiscovery(QStringLiteral("Erro ao iniciar discovery"), std::nullopt,
                                    QStringLiteral("Code: ") + code +
                                        QStringLiteral(", Message: ") + failure->message +
                                        QStringLiteral(", IsNoHandler: ") + boolText(known));
      }
      if (known) {
        co_await pause(std::chrono::milliseconds(50));
        if (!self) co_return;
        if (log_) log_->logBluetoothDiscovery(QStringLiteral("Tentando retry após erro Recebido"));
        failure = co_await startScan();
        if (!self) co_return;
      }
      if (failure) fatal = errorText(*failure);
    }
    if (!fatal) {
      if (log_) log_->logBluetoothDiscovery(QStringLiteral("Discovery iniciado com sucesso"));
      co_await pause(kScanWindow);
      if (!self) co_return;
      central_->stopScan();
      if (log_) {
        log_->logBluetoothDiscovery(QStringLiteral("Descoberta concluída"), int(order_.size()));
      }
    }
  }
  if (fatal && log_) {
    log_->logBluetoothDiscovery(QStringLiteral("Erro fatal na descoberta"), std::nullopt, *fatal);
  }
  scanStoppedByJob_ = false;
  setIsLoading(false);
  isDiscovering_ = false;
}

// ---- the job queue ---------------------------------------------------------------

QCoro::Task<PrintResult> BluetoothProviderBleUnified::printData(QByteArray bytes, Printer printer) {
  QPointer<BluetoothProviderBleUnified> self(this);
  ++queued_;
  if (queued_ == 1) notifyListeners();
  if (running_) {
    // One job at a time: wait for the ones given before.
    auto turn = std::make_shared<QPromise<void>>();
    turn->start();
    waiting_.push_back(turn);
    QFuture<void> myTurn = turn->future();
    co_await myTurn;
    if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
  }
  running_ = true;
  PrintResult result;
  const QString address = printer.printerAddress;
  const QString name = printer.printerName;
  const qint64 size = bytes.size();
  try {
    auto job = runJob(std::move(bytes), std::move(printer));
    result = co_await job;
  } catch (const std::exception& error) {
    result = PrintResult::failed(QString::fromUtf8(error.what()));
    if (self && log_) {
      log_->logPrintError(result.reason, QStringLiteral("Impressão"), address, name, kType,
                          {{QStringLiteral("Data Size"), QString::number(size)}},
                          PrinterLogger::exceptionTrace(error));
    }
  }
  if (!self) co_return result;
  running_ = false;
  --queued_;
  if (!waiting_.empty()) {
    std::shared_ptr<QPromise<void>> next = waiting_.front();
    waiting_.pop_front();
    next->finish();
  } else {
    notifyListeners();
  }
  co_return result;
}

// ---- one job -----------------------------------------------------------------------

QCoro::Task<PrintResult> BluetoothProviderBleUnified::runJob(QByteArray bytes, Printer printer) {
  QPointer<BluetoothProviderBleUnified> self(this);
  QElapsedTimer started;
  started.start();
  const QString address = printer.printerAddress;
  const QString name = printer.printerName;
  const qint64 size = bytes.size();
  if (log_) log_->logPrintStart(size, address, name, kType);
  if (!central_) {
    const QString why = QStringLiteral("Bluetooth LE indisponível neste computador");
    if (log_) log_->logPrintError(why, QStringLiteral("Conexão"), address, name, kType);
    co_return PrintResult::failed(why);
  }

  if (!(connected_ && deviceIdentifier(*connected_) == address)) {
    if (log_) {
      log_->log(QStringLiteral("Impressora não conectada, iniciando conexão"),
                PrinterLogger::LogLevel::info, {name, kType, std::nullopt, {}});
    }
    const std::optional<QString> why = co_await connectTo(address);
    if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
    if (!connected_) {
      if (log_) {
        log_->logPrintError(QStringLiteral("Falha ao conectar antes de imprimir"),
                            QStringLiteral("Conexão"), address, name, kType);
      }
      PrintResult failed =
          PrintResult::failed(why.value_or(QStringLiteral("Falha ao conectar antes de imprimir")));
      failed.shown = true;
      co_return failed;
    }
  }
  const quint64 device = *connected_;

  // Steps that fail the job from here on end here, disconnected.
  std::optional<QString> failure;
  if (log_) log_->logGattOperation(address, QStringLiteral("Iniciando"));
  Answer<std::pair<std::optional<QList<BleService>>, std::optional<BleError>>> discovered;
  central_->discoverServices(
      device, [answer = discovered.callback()](std::optional<QList<BleService>> services,
                                               std::optional<BleError> error) {
        answer({std::move(services), std::move(error)});
      });
  const auto [services, discoveryError] = co_await discovered.future;
  if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
  if (!services) {
    failure =
        discoveryError ? errorText(*discoveryError) : QStringLiteral("falha na descoberta GATT");
  }

  std::optional<Chosen> chosen;
  int sent = 0;
  int failed = 0;
  int chunkCount = 0;
  int chunkSize = 1;
  BleWriteKind kind = BleWriteKind::withoutResponse;
  if (!failure) {
    QStringList uuids;
    QStringList details;
    for (const BleService& service : *services) {
      uuids << service.uuid;
      details << service.uuid + QStringLiteral(": ") +
                     QString::number(service.characteristics.size()) +
                     QStringLiteral(" characteristics");
    }
    if (log_) {
      log_->logGattOperation(address, QStringLiteral("Concluído"),
                             {{QStringLiteral("Services Found"), QString::number(services->size())},
                              {QStringLiteral("Services"), uuids.join(QStringLiteral(", "))}});
    }
    chosen = findWriteCharacteristic(*services, address, log_);
    if (!chosen) {
      const QString text =
          QStringLiteral("Nenhuma característica de escrita encontrada após busca exaustiva");
      if (log_) {
        log_->logPrintError(
            text, QStringLiteral("GATT Discovery"), address, name, kType,
            {{QStringLiteral("Services Found"), QString::number(services->size())},
             {QStringLiteral("Services Details"), details.join(QStringLiteral(", "))}});
      }
      alert(text + QStringLiteral("\n\nA impressora pode não ser compatível com BLE ou usar um "
                                  "protocolo proprietário."));
      // The device stays connected: the next job goes straight to its services.
      PrintResult result = PrintResult::failed(text);
      result.shown = true;
      co_return result;
    }

    chunkSize = int(std::max<qint64>(1, printer.chunkSize));
    chunkCount = int((size + chunkSize - 1) / chunkSize);
    if (log_) {
      log_->logDataTransmission(name, kType, QStringLiteral("Iniciando"), size, chunkSize,
                                chunkCount);
    }
    const BleCharacteristic& c = chosen->characteristic;
    kind = c.write && !c.writeWithoutResponse ? BleWriteKind::withResponse
                                              : BleWriteKind::withoutResponse;
    if (log_) {
      log_->log(
          QStringLiteral("Tipo de escrita determinado"), PrinterLogger::LogLevel::info,
          {name,
           std::nullopt,
           std::nullopt,
           {{QStringLiteral("Write Type"), kindName(kind)},
            {QStringLiteral("Supports Write"), boolText(c.write)},
            {QStringLiteral("Supports WriteWithoutResponse"), boolText(c.writeWithoutResponse)}}});
    }
  }

  for (qint64 offset = 0; !failure && offset < size; offset += chunkSize) {
    const int number = int(offset / chunkSize) + 1;
    const QByteArray chunk = bytes.mid(offset, chunkSize);
    Answer<std::optional<BleError>> written;
    central_->write(device, chosen->service, chosen->characteristic.uuid, chunk, kind,
                    written.callback());
    const std::optional<BleError> writeError = co_await written.future;
    if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
    if (!writeError) {
      ++sent;
      co_await pause(kChunkPause);
      if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
    } else {
      if (log_) {
        log_->log(QStringLiteral("Erro ao enviar chunk ") + QString::number(number),
                  PrinterLogger::LogLevel::error,
                  {name,
                   std::nullopt,
                   std::nullopt,
                   {{QStringLiteral("Chunk"), QString::number(number)},
                    {QStringLiteral("Total Chunks"), QString::number(chunkCount)},
                    {QStringLiteral("Error"), errorText(*writeError)}}});
      }
      ++failed;
      if (failed == 1 && kind == BleWriteKind::withoutResponse) {
        if (log_) {
          log_->log(QStringLiteral("Tentando novamente com Write With Response"),
                    PrinterLogger::LogLevel::warning, {name, std::nullopt, std::nullopt, {}});
        }
        Answer<std::optional<BleError>> rewritten;
        central_->write(device, chosen->service, chosen->characteristic.uuid, chunk,
                        BleWriteKind::withResponse, rewritten.callback());
        const std::optional<BleError> rewriteError = co_await rewritten.future;
        if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
        if (rewriteError) {
          failure = errorText(*rewriteError);
        } else {
          ++sent;
          co_await pause(kRewritePause);
          if (!self)
            co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
        }
      } else {
        failure = errorText(*writeError);
      }
    }
  }

  if (failure) {
    if (log_) {
      log_->logPrintError(*failure, QStringLiteral("Impressão"), address, name, kType,
                          {{QStringLiteral("Data Size"), QString::number(size)}});
    }
    co_await disconnectDevice();
    co_return PrintResult::failed(*failure);
  }

  if (log_) {
    const double rate = chunkCount == 0 ? 100.0 : double(sent) / double(chunkCount) * 100.0;
    log_->logDataTransmission(
        name, kType, QStringLiteral("Concluído"), size, chunkSize, chunkCount,
        {{QStringLiteral("Chunks bem-sucedidos"), QString::number(sent)},
         {QStringLiteral("Chunks falhados"), QString::number(failed)},
         {QStringLiteral("Taxa de sucesso"), QString::number(rate, 'f', 1) + u'%'}});
    log_->logPrintSuccess(std::chrono::milliseconds(started.elapsed()), name, kType,
                          {{QStringLiteral("Chunks enviados"), QString::number(sent)},
                           {QStringLiteral("Write Type"), kindName(kind)}});
    log_->log(QStringLiteral("Aguardando 500ms (específico Windows)"),
              PrinterLogger::LogLevel::info, {name, std::nullopt, std::nullopt, {}});
  }
  co_await pause(kDisconnectPause);
  if (!self) co_return PrintResult{};
  if (log_) {
    log_->log(QStringLiteral("Desconectando impressora"), PrinterLogger::LogLevel::info,
              {name, std::nullopt, std::nullopt, {}});
  }
  co_await disconnectDevice();
  co_return PrintResult{};
}

QCoro::Task<void> BluetoothProviderBleUnified::disconnectDevice() {
  if (!connected_) co_return;
  QPointer<BluetoothProviderBleUnified> self(this);
  Answer<bool> done;
  central_->disconnectDevice(*connected_, [answer = done.callback()] { answer(true); });
  co_await done.future;
  if (!self) co_return;
  connected_.reset();
  notifyListeners();
}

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
    if (error) search->finish(errorText(*error));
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
  Answer<std::optional<BleError>> connected;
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
  const QString text = errorText(*error);
  const bool gatt =
      text.contains(QStringLiteral("status: 1")) || text.contains(QStringLiteral("GATT"));
  if (log_) {
    log_->logBluetoothConnection(
        address, QStringLiteral("Erro na tentativa de conexão"), attempt,
        QStringLiteral("Tentativa %1/%2 - ").arg(attempt).arg(kConnectionTries) + text +
            QStringLiteral(" (GATT Error: ") + boolText(gatt) + u')');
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
