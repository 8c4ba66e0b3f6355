/*
 * Registers the calls that add, change and delete a company's network printers. The printers are
 * not rows of their own but an array inside the company's configuration, so a write reads the
 * company, edits copies of the nested values and puts them back from the inside out before
 * storeCompany. Both handlers check the caller's role first, since their routes name no
 * permission. Input is judged by printerProblems before the company is read.
 */
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include "standin_company.h"
#include "standin_orders.h"
#include "standin_server.h"

// The company's network printers (POST configurations/printers/network,
// DELETE configurations/printers/{id}), kept in its configuration's
// `printers`. Without `id` a printer is added; with one, that printer is
// changed. Owners and admins only.
namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Decides by the user's type alone; the entries of a permissions list play no part.
bool mayManagePrinters(const QJsonObject& user) {
  const QString type = user.value("type"_L1).toString();
  return type == u"owner" || type == u"admin" || type == u"admin_app";
}

// Accepts digits only, so signs, spaces and decimals that toInt() might take are refused. Five
// characters at most keep the value far inside int, and leading zeros count as characters: "00080"
// passes as 80, "000080" does not.
bool isWholeNumber(const QString& text, int low, int high) {
  if (text.isEmpty() || text.size() > 5) return false;
  for (QChar c : text) {
    if (!c.isDigit()) return false;
  }
  const int value = text.toInt();
  return value >= low && value <= high;
}

// Why the printer cannot be saved; empty when it can.
QStringList printerProblems(const QJsonObject& body) {
  // Problems are gathered rather than returned at the first one, so the reply can list them
  // together with the first as its message.
  QStringList problems;
  if (body.value("printer_name"_L1).toString().trimmed().isEmpty()) {
    problems << u"O nome da impressora é obrigatório."_s;
  }
  const QStringList octets = body.value("printer_address"_L1).toString().split(u'.');
  bool address = octets.size() == 4;
  for (const QString& octet : octets) {
    address = address && octet.size() <= 3 && isWholeNumber(octet, 0, 255);
  }
  if (!address) problems << u"O endereço IP da impressora é inválido."_s;
  // The port has to arrive as text. A JSON number turns into an empty string here and is refused:
  // "9100" passes, 9100 does not.
  if (!isWholeNumber(body.value("printer_port"_L1).toString(), 1, 65535)) {
    problems << u"A porta da impressora é inválida."_s;
  }
  return problems;
}

}  // namespace

void StandinOrders::addPrinterRoutes() {
  onCall(
      "POST", u"configurations/printers/network"_s, {},
      [this](const StandinRequest& request, const Caller& caller) {
        if (!mayManagePrinters(caller.user)) return StandinReply::error(403, u"Sem permissão"_s);
        if (!request.json().isObject()) {
          return StandinReply::validation(u"Envie a impressora como JSON"_s,
                                          {u"Envie a impressora como JSON"_s});
        }
        const QJsonObject body = request.json().toObject();
        const QStringList problems = printerProblems(body);
        if (!problems.isEmpty()) return StandinReply::validation(problems.first(), problems);
        QJsonObject company = companyOf(server_.store(), caller.companyId);
        if (company.isEmpty()) return StandinReply::error(404, u"Empresa não encontrada"_s);
        QJsonObject configuration = company.value("configuration"_L1).toObject();
        QJsonArray printers = configuration.value("printers"_L1).toArray();
        // An absent id, or one sent as text, reads as 0 and means a new printer.
        const qint64 id = body.value("id"_L1).toInteger();
        qsizetype at = -1;
        qint64 lastId = 0;
        // One pass finds both the printer to change and the highest id in use. With ids 1 and 3 a
        // new printer gets 4; in an empty list it gets 1. Since deleted printers leave the array,
        // the id of a deleted last printer is given out again.
        for (qsizetype i = 0; i < printers.size(); ++i) {
          const qint64 existing = printers.at(i).toObject().value("id"_L1).toInteger();
          lastId = std::max(lastId, existing);
          if (id > 0 && existing == id) at = i;
        }
        if (id > 0 && at < 0) return StandinReply::error(404, u"Impressora não encontrada"_s);
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // A change starts from the stored printer, so its id, created_at, chunk_size and other
        // fields the body does not set survive.
        QJsonObject printer = at >= 0 ? printers.at(at).toObject() : QJsonObject{};
        if (at < 0) {
          printer.insert(u"id"_s, lastId + 1);
          printer.insert(u"printer_custom_name"_s, QJsonValue::Null);
          printer.insert(u"created_at"_s, now);
          printer.insert(u"deleted_at"_s, QJsonValue::Null);
          printer.insert(u"chunk_size"_s, 128);
          printer.insert(u"platform"_s, u"windows"_s);
        }
        // These fields are replaced as a whole, not merged: one that the body leaves out becomes
        // null, even when the stored printer had a value.
        for (const char* key : {"printer_name", "printer_address", "printer_port", "printer_size",
                                "printer_font_size", "printer_font_size_kitchen",
                                "printer_font_size_company_name", "print_locale", "has_auto_cut"}) {
          const QString name = QString::fromLatin1(key);
          printer.insert(name,
                         body.value(name).isUndefined() ? QJsonValue::Null : body.value(name));
        }
        // Comes after the loop, which has just stored the name untrimmed.
        printer.insert(u"printer_name"_s, body.value("printer_name"_L1).toString().trimmed());
        printer.insert(u"printer_type"_s, u"network"_s);
        printer.insert(u"company_id"_s, caller.companyId);
        printer.insert(u"updated_at"_s, now);
        if (at >= 0) {
          printers[at] = printer;
        } else {
          printers.append(printer);
        }
        // The array and the configuration are copies, so each has to be put back into its parent
        // or the change would be lost.
        configuration.insert(u"printers"_s, printers);
        company.insert(u"configuration"_s, configuration);
        storeCompany(server_.store(), company);
        return StandinReply::envelope(printer, at >= 0 ? 200 : 201,
                                      u"Impressora salva com sucesso"_s);
      });

  onCall("DELETE", u"configurations/printers/{id}"_s, {},
         [this](const StandinRequest& request, const Caller& caller) {
           if (!mayManagePrinters(caller.user)) return StandinReply::error(403, u"Sem permissão"_s);
           // Text that is not a number would read as 0, and so would the missing id of a stored
           // printer. The flag keeps the search from running in that case, and the call ends in a
           // 404.
           bool numeric = false;
           const qint64 id = request.args.value(0).toLongLong(&numeric);
           QJsonObject company = companyOf(server_.store(), caller.companyId);
           if (company.isEmpty()) return StandinReply::error(404, u"Empresa não encontrada"_s);
           QJsonObject configuration = company.value("configuration"_L1).toObject();
           QJsonArray printers = configuration.value("printers"_L1).toArray();
           qsizetype at = -1;
           for (qsizetype i = 0; numeric && i < printers.size(); ++i) {
             if (printers.at(i).toObject().value("id"_L1).toInteger() == id) {
               at = i;
               break;
             }
           }
           if (at < 0) return StandinReply::error(404, u"Impressora não encontrada"_s);
           printers.removeAt(at);
           configuration.insert(u"printers"_s, printers);
           company.insert(u"configuration"_s, configuration);
           storeCompany(server_.store(), company);
           return StandinReply::envelope(QJsonValue::Null, 200, u"Impressora excluída"_s);
         });
}

}  // namespace standin
