/*
 * Lists BLE devices for the discovery dialog and prints byte buffers to one of them, one job at a
 * time. Adverts arrive through onAdvert, which records devices and feeds both a running dialog
 * scan and a job's own search in connecting_. printData queues callers and passes each to runJob,
 * which connects if needed, discovers the services, picks a write characteristic, sends the data
 * in chunks and disconnects. Coroutines check a QPointer after waiting, since the provider may be
 * destroyed meanwhile. The queue counters and the connected device are shared state, so printData
 * must be the one way into runJob.
 */
#include "provider/bluetooth_provider.h"

#include <QFuture>

#include <qcorofuture.h>

#include <algorithm>

#include "feedback/feedback.h"
#include "provider/bluetooth_search.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/printer_logger.h"

namespace zunaro {
namespace {

const QString kType = QStringLiteral("Bluetooth");

// The known write characteristics of serial BLE modules, best first.
const QStringList& knownWriteCharacteristics() {
  // The order is the preference. Entries must be in lower case, because the search lower-cases
  // only the device's side of the comparison.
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

// Either way of writing will do here; runJob decides later which one is used.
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
struct Chosen {
  QString service;
  BleCharacteristic characteristic;
};

// The write characteristic: a known one that takes writes, else the first
// that takes writes, else the first of the first service.
std::optional<Chosen> findWriteCharacteristic(const QList<BleService>& services,
                                              const QString& address, PrinterLogger* log) {
  // Captures by reference, which is fine because it is only called inside this function. Without a
  // logger it does nothing.
  const auto entry = [&](const QString& message, PrinterLogger::LogLevel level,
                         PrinterLogger::Data data) {
    if (log) log->log(message, level, {std::nullopt, kType, address, std::move(data)});
  };
  entry(QStringLiteral("Iniciando busca inteligente de característica de escrita"),
        PrinterLogger::LogLevel::info,
        {{QStringLiteral("Número de serviços"), QString::number(services.size())}});
  // The known UUIDs form the outer loop, so preference beats the device's own order. If the first
  // service has 0000fff1 and the second 0000ffe1, the one in the second service is chosen, as ffe1
  // stands earlier in the list.
  for (const QString& known : knownWriteCharacteristics()) {
    for (const BleService& service : services) {
      for (const BleCharacteristic& c : service.characteristics) {
        // A known UUID that takes no writes is passed over, and the search goes on to the next.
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
  // Only the first service is looked at. If it has no characteristics the result is empty, even
  // when later services have some, and the job fails.
  if (!services.isEmpty() && !services.first().characteristics.isEmpty()) {
    const BleCharacteristic& first = services.first().characteristics.first();
    entry(QStringLiteral("Usando primeira característica disponível (última tentativa)"),
          PrinterLogger::LogLevel::warning,
          {{QStringLiteral("UUID"), first.uuid},
           {QStringLiteral("Properties"), propertyNames(first)}});
    // The service's UUID and the characteristic are copied into the result, so it does not depend
    // on the list staying alive.
    return Chosen{services.first().uuid, first};
  }
  return std::nullopt;
}

}  // namespace
// Members are initialised in the order the class declares them. timing_ copies the argument and
// connecting_ takes it by move, so timing_ must be declared first; otherwise it would copy from an
// emptied value.
BluetoothProviderBleUnified::BluetoothProviderBleUnified(BluetoothLePlugin* central,
                                                         PrinterLogger* log, Feedback* feedback,
                                                         BluetoothTiming timing, QObject* parent)
    : BluetoothProviderBase(nullptr, parent),
      central_(central),
      log_(log),
      feedback_(feedback),
      timing_(timing),
      connecting_(*this, central, log, feedback, std::move(timing)) {
  if (central_) {
    // The plugin keeps these callbacks, so they hold a QPointer and do nothing once the provider
    // is gone.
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
  // Takes the callbacks back from the plugin, which therefore has to outlive the provider.
  if (central_) central_->setScanEvents({});
}

void BluetoothProviderBleUnified::dispose() {
  // The events are removed before the base is disposed, so no advert notifies listeners of a
  // disposed provider.
  if (central_) central_->setScanEvents({});
  BluetoothProviderBase::dispose();
}

QString BluetoothProviderBleUnified::deviceIdentifier(quint64 address) {
  // The low 48 bits become the last 12 hex digits, padded with zeros: 0x1A gives
  // 00000000-0000-0000-0000-00000000001a. The result has the UUID form connectTo demands, and
  // printers are matched by this text, so changing it would orphan the addresses already stored in
  // printers.
  return QStringLiteral("00000000-0000-0000-0000-") +
         QStringLiteral("%1").arg(address & 0xFFFFFFFFFFFFull, 12, 16, QChar(u'0')).toLower();
}

QList<BtDevice> BluetoothProviderBleUnified::items() const {
  QList<BtDevice> devices;
  // order_ keeps the devices as they were first seen, which the hashes could not do; the list in
  // the dialog therefore does not jump about.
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
  // Waits go through timing_, so a sleep given there replaces real time here as well.
  return blePause(timing_, duration);
}

std::optional<quint64> BluetoothProviderBleUnified::seenDevice(const QString& identifier) const {
  // The lookup is exact: the identifier must have the lower-case form that deviceIdentifier
  // produces.
  const auto found = devices_.constFind(identifier);
  if (found == devices_.constEnd()) return std::nullopt;
  return *found;
}

void BluetoothProviderBleUnified::record(quint64 address, const QString& name) {
  const QString id = deviceIdentifier(address);
  // An id enters order_ once, however often the device advertises. Address and name are
  // overwritten with the latest.
  if (!devices_.contains(id)) order_.append(id);
  devices_.insert(id, address);
  deviceNames_.insert(id, name);
}

void BluetoothProviderBleUnified::onAdvert(quint64 address, std::optional<QString> name) {
  const QString id = deviceIdentifier(address);
  if (connecting_.searching()) {
    // A job's search records every device, named or not.
    QString shown = name && !name->isEmpty() ? *name : deviceNames_.value(id);
    record(address, shown.isEmpty() ? QStringLiteral("BLE Device") : shown);
    // Called after record, so the device is already in the list of seen ones when the search ends.
    connecting_.seen(id, address);
  }
  // The dialog ignores nameless devices, unlike the search above. While both run, a named advert
  // is recorded twice, which only rewrites the same entry.
  if (isDiscovering_ && name && !name->isEmpty()) {
    record(address, *name);
    if (log_)
      log_->logBluetoothDiscovery(QStringLiteral("Dispositivo encontrado"), int(order_.size()));
    notifyListeners();
  }
}

void BluetoothProviderBleUnified::onScanFailure(const BleError& error) {
  // Passed on whether or not a search runs; connecting_ drops it if none does. The dialog's window
  // is not cut short by a failure, which is only logged.
  connecting_.scanFailed(bleErrorText(error));
  if (isDiscovering_ && log_) {
    log_->logBluetoothDiscovery(QStringLiteral("Erro no stream de descoberta"), std::nullopt,
                                bleErrorText(error));
  }
}

QCoro::Task<std::optional<BleError>> BluetoothProviderBleUnified::startScan() {
  // Turns the plugin's callback into something to await. An empty answer means the scan started.
  BleAnswer<std::optional<BleError>> started;
  central_->startScan(started.callback());
  co_return co_await started.future;
}

// ---- the scan ------------------------------------------------------------------

QCoro::Task<void> BluetoothProviderBleUnified::loadConnecteds() {
  if (isDiscovering_) co_return;
  QPointer<BluetoothProviderBleUnified> self(this);
  // Set before the first wait, so a second call during the scan returns at once instead of
  // starting another.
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
      // These two kinds of error get one more try; any other is fatal at once. The code was
      // lower-cased above, so capitals in it do not matter.
      const bool known = failure->message.contains(QStringLiteral("Recebido")) ||
                         code.contains(QStringLiteral("hresult_error"));
      if (log_) {
        log_->logBluetoothDiscovery(QStringLiteral("Erro ao iniciar discovery"), std::nullopt,
                                    QStringLiteral("Code: ") + code +
                                        QStringLiteral(", Message: ") + failure->message +
                                        QStringLiteral(", IsNoHandler: ") + bleBoolText(known));
      }
      if (known) {
        co_await pause(std::chrono::milliseconds(50));
        if (!self) co_return;
        if (log_) log_->logBluetoothDiscovery(QStringLiteral("Tentando retry após erro Recebido"));
        // Overwrites the first failure: an empty answer clears it, and a second failure becomes
        // the fatal one below without a further try.
        failure = co_await startScan();
        if (!self) co_return;
      }
      if (failure) fatal = bleErrorText(*failure);
    }
    if (!fatal) {
      if (log_) log_->logBluetoothDiscovery(QStringLiteral("Discovery iniciado com sucesso"));
      // The scan runs for the whole window, while onAdvert fills the list and notifies listeners
      // as devices appear.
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
  // Reached after success and after a fatal error alike, so neither flag stays set. From here a
  // job that had stopped this scan no longer starts it again.
  connecting_.discoveryEnded();
  setIsLoading(false);
  isDiscovering_ = false;
}

// ---- the job queue ---------------------------------------------------------------

QCoro::Task<PrintResult> BluetoothProviderBleUnified::printData(QByteArray bytes, Printer printer) {
  QPointer<BluetoothProviderBleUnified> self(this);
  // Counts the running job as well as the waiting ones. Listeners hear only of the first job in
  // and the last one out, not of those between.
  ++queued_;
  if (queued_ == 1) notifyListeners();
  if (running_) {
    // One job at a time: wait for the ones given before.
    auto turn = std::make_shared<QPromise<void>>();
    turn->start();
    // Waiters are queued at the back and woken from the front, so jobs print in the order they
    // were given.
    waiting_.push_back(turn);
    QFuture<void> myTurn = turn->future();
    co_await myTurn;
    if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
  }
  running_ = true;
  PrintResult result;
  // Copied now, because bytes and printer are moved into runJob and the catch block still needs
  // these values for its log entry.
  const QString address = printer.printerAddress;
  const QString name = printer.printerName;
  const qint64 size = bytes.size();
  // co_await is not allowed inside a catch block, so this flag carries the release of the device
  // to after it.
  bool thrown = false;
  try {
    auto job = runJob(std::move(bytes), std::move(printer));
    result = co_await job;
  } catch (const std::exception& error) {
    thrown = true;
    result = PrintResult::failed(QString::fromUtf8(error.what()));
    if (self && log_) {
      log_->logPrintError(result.reason, QStringLiteral("Impressão"), address, name, kType,
                          {{QStringLiteral("Data Size"), QString::number(size)}},
                          PrinterLogger::exceptionTrace(error));
    }
  }
  // A job that threw may have left its device connected: release it, so the
  // next job connects afresh instead of writing over the old link.
  if (thrown && self) co_await connecting_.disconnectDevice();
  // The provider is gone but the job did end, so its real result is returned and the queue is left
  // alone.
  if (!self) co_return result;
  // Cleared before the next job is woken, which sets it again itself. A path that skipped this
  // step would leave later jobs waiting for good.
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

  const std::optional<quint64> connected = connecting_.connected();
  // An existing link is reused only if it belongs to this printer. Such a link can remain from a
  // job that found no write characteristic, since that path does not disconnect.
  if (!(connected && deviceIdentifier(*connected) == address)) {
    if (log_) {
      log_->log(QStringLiteral("Impressora não conectada, iniciando conexão"),
                PrinterLogger::LogLevel::info, {name, kType, std::nullopt, {}});
    }
    const std::optional<QString> why = co_await connecting_.connectTo(address);
    if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
    if (!connecting_.connected()) {
      if (log_) {
        log_->logPrintError(QStringLiteral("Falha ao conectar antes de imprimir"),
                            QStringLiteral("Conexão"), address, name, kType);
      }
      PrintResult failed =
          PrintResult::failed(why.value_or(QStringLiteral("Falha ao conectar antes de imprimir")));
      // connectTo has already alerted the user about the failure, so the result is marked as
      // shown.
      failed.shown = true;
      co_return failed;
    }
  }
  // A copy, so the steps below keep one fixed address even though connected() can change during
  // their waits.
  const quint64 device = *connecting_.connected();

  // Steps that fail the job from here on end here, disconnected.
  std::optional<QString> failure;
  if (log_) log_->logGattOperation(address, QStringLiteral("Iniciando"));
  BleAnswer<std::pair<std::optional<QList<BleService>>, std::optional<BleError>>> discovered;
  central_->discoverServices(
      device, [answer = discovered.callback()](std::optional<QList<BleService>> services,
                                               std::optional<BleError> error) {
        answer({std::move(services), std::move(error)});
      });
  const auto [services, discoveryError] = co_await discovered.future;
  if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
  // Only a missing list is a discovery failure. An empty list passes, and then fails below because
  // no characteristic is found in it.
  if (!services) {
    failure =
        discoveryError ? bleErrorText(*discoveryError) : QStringLiteral("falha na descoberta GATT");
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
      // The alert above has already told the user.
      result.shown = true;
      co_return result;
    }

    // At least 1: with 0 the division below would fail and the loop's offset would never move on.
    chunkSize = int(std::max<qint64>(1, printer.chunkSize));
    // Rounds up, so a partial last chunk counts. 1000 bytes in chunks of 180 give 1179 / 180 = 6:
    // five full ones and one of 100 bytes. No bytes give 0 chunks, and the job succeeds without a
    // write.
    chunkCount = int((size + chunkSize - 1) / chunkSize);
    if (log_) {
      log_->logDataTransmission(name, kType, QStringLiteral("Iniciando"), size, chunkSize,
                                chunkCount);
    }
    const BleCharacteristic& c = chosen->characteristic;
    // Waits for responses only if the characteristic offers nothing else. With both ways, or with
    // neither as in the last-resort choice, it starts without response.
    kind = c.write && !c.writeWithoutResponse ? BleWriteKind::withResponse
                                              : BleWriteKind::withoutResponse;
    if (log_) {
      log_->log(QStringLiteral("Tipo de escrita determinado"), PrinterLogger::LogLevel::info,
                {name,
                 std::nullopt,
                 std::nullopt,
                 {{QStringLiteral("Write Type"), kindName(kind)},
                  {QStringLiteral("Supports Write"), bleBoolText(c.write)},
                  {QStringLiteral("Supports WriteWithoutResponse"),
                   bleBoolText(c.writeWithoutResponse)}}});
    }
  }

  // A failure set by discovery keeps the loop from starting, and one set inside ends it after the
  // current chunk.
  for (qint64 offset = 0; !failure && offset < size; offset += chunkSize) {
    // Counted from 1 for the log: with chunks of 180, offset 360 is chunk 3.
    const int number = int(offset / chunkSize) + 1;
    // mid stops at the end of the data, so the last chunk may be shorter.
    const QByteArray chunk = bytes.mid(offset, chunkSize);
    BleAnswer<std::optional<BleError>> written;
    central_->write(device, chosen->service, chosen->characteristic.uuid, chunk, kind,
                    written.callback());
    // The next chunk is not sent before this one is answered, which keeps the bytes in order.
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
                    {QStringLiteral("Error"), bleErrorText(*writeError)}}});
      }
      ++failed;
      // One rescue per job: failed is never reset, so a second failing chunk ends the job even if
      // the first was saved. The same chunk is sent again with response, while kind stays as it
      // was and later chunks still start without one.
      if (failed == 1 && kind == BleWriteKind::withoutResponse) {
        if (log_) {
          log_->log(QStringLiteral("Tentando novamente com Write With Response"),
                    PrinterLogger::LogLevel::warning, {name, std::nullopt, std::nullopt, {}});
        }
        BleAnswer<std::optional<BleError>> rewritten;
        central_->write(device, chosen->service, chosen->characteristic.uuid, chunk,
                        BleWriteKind::withResponse, rewritten.callback());
        const std::optional<BleError> rewriteError = co_await rewritten.future;
        if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
        if (rewriteError) {
          failure = bleErrorText(*rewriteError);
        } else {
          // A rescued chunk counts as sent and as failed: six chunks with one rescue log 6 sent, 1
          // failed and 100.0%.
          ++sent;
          co_await pause(kRewritePause);
          if (!self)
            co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
        }
      } else {
        failure = bleErrorText(*writeError);
      }
    }
  }

  if (failure) {
    if (log_) {
      log_->logPrintError(*failure, QStringLiteral("Impressão"), address, name, kType,
                          {{QStringLiteral("Data Size"), QString::number(size)}});
    }
    // The link is released before returning, so the next job connects afresh. Unlike the paths
    // above, no alert was raised here, and the result is not marked as shown.
    co_await connecting_.disconnectDevice();
    co_return PrintResult::failed(*failure);
  }

  if (log_) {
    // An empty job has no chunks; it is logged as 100% instead of dividing zero by zero.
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
  // All chunks were written by now, so the job still counts as printed if the provider goes away
  // during the pause.
  if (!self) co_return PrintResult{};
  if (log_) {
    log_->log(QStringLiteral("Desconectando impressora"), PrinterLogger::LogLevel::info,
              {name, std::nullopt, std::nullopt, {}});
  }
  // A finished job does not keep its link, so the next one goes through connectTo again, even for
  // the same printer.
  co_await connecting_.disconnectDevice();
  co_return PrintResult{};
}

}  // namespace zunaro
