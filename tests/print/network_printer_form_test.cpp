// The network printer form over the stand-in: moving through the address,
// the order of its checks, the ranges of octets and ports, and the body the
// server receives, key by key.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <optional>

#include "printer_screens_fixture.h"
#include "provider/add_network_printer_widget_provider.h"
#include "standin_auth.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "utils/convert.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/switch_app.h"
#include "widgets/print/add_network_printer_widget.h"

namespace network_printer_form_test {
namespace {

using testing_support::waitUntil;
using zunaro::AddNetworkPrinterWidget;
using zunaro::Printer;

// Used to count the requests and, with "POST " in front, as the key under which faults are set.
const QString kPath = QStringLiteral("configurations/printers/network");

// Opens the form in its sheet, fills and saves it, and then looks at both ends: what the server
// received and what the opener's callback was given. A fresh form may be opened several times in
// one test, so tests compare or reset the counts themselves.
class NetworkPrinterFormTest : public printer_screens_support::PrinterScreensFixture {
 protected:
  void SetUp() override {
    // This SetUp replaces the base one, which therefore has to be called by hand, and before
    // signIn() uses what it prepares.
    PrinterScreensFixture::SetUp();
    signIn();
  }

  // Opens the form as its opener does.
  AddNetworkPrinterWidget* open(std::optional<Printer> printer = std::nullopt) {
    // Each call of the callback is recorded, including one without a printer, which is stored as
    // an empty optional.
    sheet = zunaro::openAddNetworkPrinter(
        &window, &api(), feedback, std::move(printer),
        [this](const std::optional<Printer>& p) { saved.push_back(p); });
    form = sheet->findChild<AddNetworkPrinterWidget*>();
    return form;
  }

  void fill(const QStringList& octets, const QString& port, const QString& name) {
    // The texts are set directly, not typed, so the key filter and the jump to the next field play
    // no part. That is how values such as " 15 " get in. value(i) gives an empty text for a
    // missing octet.
    for (int i = 0; i < 4; ++i) form->provider().octetController(i).setText(octets.value(i));
    form->provider().portController().setText(port);
    form->provider().nameController().setText(name);
  }

  void save() {
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // When a check stops the save, nothing is loading and the wait ends at once. Otherwise it
    // lasts until the reply has been handled.
    ASSERT_TRUE(waitUntil([this] { return !form->provider().isLoading(); }));
  }

  QString shownMessage() const {
    // A hidden label counts as no message even if it still holds old text. isVisibleTo() asks only
    // about the label within the form, so the answer does not depend on the window being on
    // screen.
    return form->messageErrorLabel()->isVisibleTo(form) ? form->messageErrorLabel()->text()
                                                        : QString();
  }
  // Asks the form's window which widget holds its focus, which works even when the window is not
  // the active one.
  QWidget* focused() const { return form->window()->focusWidget(); }
  int sent() const { return int(server.requests(kPath).size()); }

  // Becomes null by itself when the sheet is destroyed, so a test can ask whether there is still
  // something to close.
  QPointer<zunaro::BottomSheetDialog> sheet;
  // Found inside the sheet and owned by it, so it is valid only as long as the sheet is.
  AddNetworkPrinterWidget* form{};
  // The number of entries is the number of callback calls; an entry without a value is a call that
  // handed over no printer.
  std::vector<std::optional<Printer>> saved;
};

TEST_F(NetworkPrinterFormTest, ThreeCharactersMoveOnToTheNextFieldAndThePortNeverMoves) {
  open();
  form->octetField(0)->lineEdit()->setFocus();
  // Two characters are not enough to move on; the third, typed next, is what moves the focus.
  QTest::keyClicks(form->octetField(0)->lineEdit(), QStringLiteral("19"));
  EXPECT_EQ(focused(), form->octetField(0)->lineEdit());
  QTest::keyClicks(form->octetField(0)->lineEdit(), QStringLiteral("2"));
  EXPECT_EQ(focused(), form->octetField(1)->lineEdit());
  QTest::keyClicks(form->octetField(1)->lineEdit(), QStringLiteral("168"));
  EXPECT_EQ(focused(), form->octetField(2)->lineEdit());
  // A letter is refused with the message, and so is the digit after it
  // until a Backspace; one digit then stays put.
  QTest::keyClicks(form->octetField(2)->lineEdit(), QStringLiteral("a1"));
  EXPECT_EQ(form->provider().octetController(2).text(), QString());
  EXPECT_TRUE(form->octetField(2)->refusingInput());
  QTest::keyClick(form->octetField(2)->lineEdit(), Qt::Key_Backspace);
  EXPECT_FALSE(form->octetField(2)->refusingInput());
  QTest::keyClicks(form->octetField(2)->lineEdit(), QStringLiteral("1"));
  EXPECT_EQ(form->provider().octetController(2).text(), QStringLiteral("1"));
  EXPECT_EQ(focused(), form->octetField(2)->lineEdit());
  form->octetField(3)->lineEdit()->setFocus();
  // The length counts and not the value: 015 is a small number but has three characters, so the
  // focus goes on to the port.
  QTest::keyClicks(form->octetField(3)->lineEdit(), QStringLiteral("015"));
  EXPECT_EQ(focused(), form->portField()->lineEdit());
  // A new form starts with 9100 in the port, which is cleared so that only the typed digits are
  // left.
  form->provider().portController().clear();
  // Five digits do not move the focus. 91000 is above 65535 and still accepted while typing, as
  // the range is checked on saving.
  QTest::keyClicks(form->portField()->lineEdit(), QStringLiteral("91000"));
  EXPECT_EQ(focused(), form->portField()->lineEdit());
  EXPECT_EQ(form->provider().portController().text(), QStringLiteral("91000"));
  // The next-field action on the port goes on to the name.
  QTest::keyClick(form->portField()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(focused(), form->nameField()->lineEdit());
}

TEST_F(NetworkPrinterFormTest, ChecksRunInOrderAndEachKeepsWhatWasTyped) {
  open();
  EXPECT_EQ(form->provider().portController().text(), QStringLiteral("9100"));
  // An octet, the port and the name are all missing at once, yet only the first check in line may
  // speak. The empty port also overwrites the default 9100.
  fill({QStringLiteral("192"), QStringLiteral("168"), QString(), QStringLiteral("15")}, QString(),
       QString());
  save();
  EXPECT_EQ(shownMessage(), QStringLiteral("Todos os campos de IP são obrigatórios."));
  form->provider().octetController(2).setText(QStringLiteral("1"));
  save();
  EXPECT_EQ(shownMessage(), QStringLiteral("Informe a porta."));
  EXPECT_EQ(focused(), form->portField()->lineEdit());
  // The check of the port ends the save, so the name has not been looked at yet.
  EXPECT_TRUE(form->nameField()->options().error.isEmpty());
  form->provider().portController().setText(QStringLiteral("9100"));
  save();
  // With address and port in order, the shared message disappears; the name reports its error in
  // its own field.
  EXPECT_EQ(shownMessage(), QString());
  EXPECT_EQ(form->nameField()->options().error, QStringLiteral("Informe o nome da impressora."));
  EXPECT_EQ(focused(), form->nameField()->lineEdit());
  // The name's message stays while the address is wrong again.
  form->provider().octetController(0).clear();
  save();
  EXPECT_EQ(shownMessage(), QStringLiteral("Todos os campos de IP são obrigatórios."));
  EXPECT_EQ(form->nameField()->options().error, QStringLiteral("Informe o nome da impressora."));
  EXPECT_EQ(form->provider().octetController(1).text(), QStringLiteral("168"));
  // None of the four refused saves may reach the server or the callback.
  EXPECT_EQ(sent(), 0);
  EXPECT_TRUE(saved.empty());
}

TEST_F(NetworkPrinterFormTest, OctetsAndPortsOutsideTheirRangesAreRefusedInPlace) {
  struct Case {
    const char* name;
    QStringList octets;
    QString port;
    // An empty message doubles as the mark for a case that must be sent.
    QString message;  // empty: sent
    QString address;
  } cases[] = {
      {"an octet of 256",
       {"256", "168", "1", "15"},
       "9100",
       "Cada campo do IP deve ser um número de 0 a 255.",
       {}},
      {"an octet of 999",
       {"192", "999", "1", "15"},
       "9100",
       "Cada campo do IP deve ser um número de 0 a 255.",
       {}},
      {"a port of 65536",
       {"192", "168", "1", "15"},
       "65536",
       "Informe uma porta de 1 a 65535.",
       {}},
      {"a port of 0", {"192", "168", "1", "15"}, "0", "Informe uma porta de 1 a 65535.", {}},
      {"a port of 99999",
       {"192", "168", "1", "15"},
       "99999",
       "Informe uma porta de 1 a 65535.",
       {}},
      {"leading zeros are dropped", {"010", "007", "000", " 15 "}, "65535", {}, "10.7.0.15"},
      {"the lowest port", {"0", "0", "0", "0"}, "1", {}, "0.0.0.0"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One form stays open for all cases and requests add up, so each case compares with the count
    // before it.
    const int before = sent();
    fill(c.octets, c.port, QStringLiteral("Balcao"));
    save();
    EXPECT_EQ(shownMessage(), c.message);
    if (c.message.isEmpty()) {
      ASSERT_EQ(sent(), before + 1);
      // Each octet is trimmed and read as a decimal number: "010", "007", "000" and " 15 " become
      // 10.7.0.15. A leading zero does not mean octal, which would have turned 010 into 8.
      EXPECT_EQ(server.requests(kPath).last().field(QStringLiteral("printer_address")).toString(),
                c.address);
    } else {
      EXPECT_EQ(sent(), before);
      // A refused port stays in the field as typed, so the user can correct it.
      EXPECT_EQ(form->provider().portController().text(), c.port);
    }
  }
}

TEST_F(NetworkPrinterFormTest, ANewPrinterSendsTheDefaultsKeyByKeyAndHandsOnTheServersRecord) {
  open();
  // Paper and sector start without a choice and are sent as null, not left out of the body.
  EXPECT_EQ(form->paperDropdown()->value(), std::nullopt);
  EXPECT_EQ(form->sectorDropdown()->value(), std::nullopt);
  EXPECT_TRUE(form->provider().hasAutoCut());
  // The spaces around the name are there to be trimmed: the body must carry "Balcao".
  fill({QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("1"), QStringLiteral("15")},
       QStringLiteral("9100"), QStringLiteral("  Balcao "));
  save();
  ASSERT_EQ(sent(), 1);
  // The raw bytes are compared, so the order of the keys counts too, and a new printer must have
  // no "id" key.
  EXPECT_EQ(
      server.requests(kPath).last().body,
      R"({"printer_name":"Balcao","printer_address":"192.168.1.15","printer_port":"9100",)"
      R"("printer_size":null,"printer_font_size":"small","printer_font_size_kitchen":"small",)"
      R"("printer_font_size_company_name":"big","print_locale":null,"has_auto_cut":true})");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->printerType, QStringLiteral("network"));
  EXPECT_EQ(saved[0]->printerName, QStringLiteral("Balcao"));
  // The body had no id, so this one comes from the server's reply and not from the form.
  EXPECT_GT(saved[0]->id, 4);
  // The form keeps its contents until the opener closes it.
  EXPECT_EQ(form->provider().octetController(3).text(), QStringLiteral("15"));
}

// A new printer whose reply is cut may be stored already: the form hands
// back no printer (the opener closes it and reads the printers again) and
// warns once, so a second press cannot store it twice. A change sent again
// stores nothing twice: its cut reply stays a failure, the form filled.
TEST_F(NetworkPrinterFormTest, ANewPrinterWhoseReplyIsLostIsNotLeftToBeSentAgain) {
  Printer existing;
  existing.id = 4;
  existing.printerName = QStringLiteral("Cozinha");
  existing.printerAddress = QStringLiteral("192.168.0.51");
  existing.printerPort = QStringLiteral("9101");
  existing.printerType = QStringLiteral("network");
  const struct {
    const char* name;
    std::optional<Printer> printer;
    // True when the form must hand back to its opener, false when it must stay open and filled.
    bool done;
  } cases[] = {
      {"a new printer", std::nullopt, true},
      {"a change", existing, false},
  };
  const QString warning = zunaro::Translations::tr(QStringLiteral("cadastro_pode_ter_sido_salvo"));
  const QString fault = QStringLiteral("POST ") + kPath;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    saved.clear();
    // Both cases share one fixture, so toasts, callback calls and requests are emptied before
    // each.
    feedback->toasts.clear();
    server.clearRequests();
    open(c.printer);
    fill({QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("1"), QStringLiteral("15")},
         QStringLiteral("9100"), QStringLiteral("Balcao"));
    // Two cut replies are set up although one request is expected. If the request were quietly
    // repeated, the repeat would be cut as well and sent() would be 2.
    server.setFault(fault, standin::StandinFault::truncate().repeat(2));
    save();
    // The second cut reply is normally left over and must not stay in force for the next case.
    server.clearFault(fault);
    EXPECT_EQ(sent(), 1);
    if (c.done) {
      // The callback is called once and without a printer, which tells the opener to read the list
      // again.
      ASSERT_EQ(saved.size(), 1u);
      EXPECT_FALSE(saved.front().has_value());
      EXPECT_EQ(toasts(), QStringList{warning});
    } else {
      EXPECT_TRUE(saved.empty());
      EXPECT_FALSE(toasts().contains(warning));
      EXPECT_EQ(form->provider().nameController().text(), QStringLiteral("Balcao"));
    }
    // The opener may have closed the sheet already, so the pointer is asked first.
    if (sheet) sheet->close();
  }
}

TEST_F(NetworkPrinterFormTest, EditingFillsTheFormAndSendsTheChoicesWithTheId) {
  struct Case {
    const char* name;
    qint64 id;
    QString address;
    QString size;
    // The end of the body, where the two cases differ: with id 4 the key is sent, with id 0 it is
    // left out as for a new printer.
    QString expectedTail;
  } cases[] = {
      {"a saved printer", 4, QStringLiteral("192.168.0.51"), QStringLiteral("80mm"),
       R"("print_locale":"bar","has_auto_cut":false,"id":4})"},
      {"id 0 sends no id", 0, QStringLiteral("192.168.0.51"), QStringLiteral("A4"),
       R"("print_locale":"bar","has_auto_cut":false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Printer existing;
    existing.id = c.id;
    existing.printerName = QStringLiteral("Cozinha");
    // A custom name is set to show that the form does not use it: the name field must read
    // Cozinha.
    existing.printerCustomName = QStringLiteral("ignored");
    existing.printerAddress = c.address;
    existing.printerPort = QStringLiteral("9101");
    existing.printerType = QStringLiteral("network");
    existing.printerSize = c.size;
    existing.printerFontSize = QStringLiteral("medium");
    // An empty size and an unknown one, "huge", test the fallbacks. The kitchen size falls back to
    // "small", shown as Normal, and the company name to "big", shown as Grande.
    existing.printerFontSizeKitchen = QString();
    existing.printerFontSizeCompanyName = QStringLiteral("huge");
    existing.printLocale = std::nullopt;
    existing.hasAutoCut = true;
    open(existing);
    EXPECT_EQ(form->provider().nameController().text(), QStringLiteral("Cozinha"));
    EXPECT_EQ(form->provider().octetController(3).text(), QStringLiteral("51"));
    EXPECT_EQ(form->provider().portController().text(), QStringLiteral("9101"));
    EXPECT_EQ(form->fontSizeDropdown(0)->shownText(), QStringLiteral("Médio"));
    EXPECT_EQ(form->fontSizeDropdown(1)->shownText(), QStringLiteral("Normal"));
    EXPECT_EQ(form->fontSizeDropdown(2)->shownText(), QStringLiteral("Grande"));
    EXPECT_EQ(form->sectorDropdown()->shownText(), QStringLiteral("Todos os locais"));
    pick(form->sectorDropdown(), QStringLiteral("Bar"));
    // The saved printer has the cut switched on, so one click turns it off and the body must say
    // false.
    QTest::mouseClick(form->autoCutSwitch(), Qt::LeftButton, {},
                      form->autoCutSwitch()->rect().center());
    EXPECT_FALSE(form->provider().hasAutoCut());
    save();
    const QByteArray body = server.requests(kPath).last().body;
    // A4 is not kept as a paper size and goes out as null, while 80mm is sent unchanged.
    const QByteArray size = c.size == u"80mm" ? QByteArray(R"("80mm")") : QByteArray("null");
    EXPECT_EQ(body, R"({"printer_name":"Cozinha","printer_address":"192.168.0.51",)"
                    R"("printer_port":"9101","printer_size":)" +
                        size +
                        R"(,"printer_font_size":"medium","printer_font_size_kitchen":"small",)"
                        R"("printer_font_size_company_name":"big",)" +
                        c.expectedTail.toUtf8());
    // Closed before the next case opens its own sheet, so only one form is up at a time.
    sheet->close();
  }
}

TEST_F(NetworkPrinterFormTest, AnAddressOfThreePartsShowsEmptyOctetsAndCannotBeSaved) {
  Printer existing;
  existing.id = 4;
  existing.printerName = QStringLiteral("Cozinha");
  existing.printerAddress = QStringLiteral("10.0.0");
  existing.printerPort = QString();
  open(existing);
  // An address that does not split into four parts fills no octet at all, rather than the first
  // three.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(form->provider().octetController(i).text().isEmpty());
  // An empty saved port stays empty; the default 9100 is for new printers only.
  EXPECT_TRUE(form->provider().portController().text().isEmpty());
  save();
  EXPECT_EQ(shownMessage(), QStringLiteral("Todos os campos de IP são obrigatórios."));
  EXPECT_EQ(sent(), 0);
}

TEST_F(NetworkPrinterFormTest, ARefusalIsShownOnceAndLeavesTheFormFilled) {
  open();
  fill({QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("1"), QStringLiteral("15")},
       QStringLiteral("9100"), QStringLiteral("Balcao"));
  QJsonObject refusal{{"code", 422},
                      {"message", "Dados inválidos"},
                      {"data", QJsonObject{{"errors", QJsonArray{"Impressora duplicada"}}}}};
  // The fault holds for one request, so later saves in this test are not refused by it.
  server.setFault(QStringLiteral("POST ") + kPath,
                  standin::StandinFault::error(422, refusal).once());
  save();
  ASSERT_EQ(feedback->errorAlerts.size(), 1u);
  // The alert receives the server's reply as a whole, and its message is read from the top level.
  EXPECT_EQ(zunaro::Convert::toStringOrEmpty(
                zunaro::Convert::valueAt(feedback->errorAlerts[0], "message")),
            QStringLiteral("Dados inválidos"));
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(form->provider().nameController().text(), QStringLiteral("Balcao"));

  // A failure the pipeline already showed (maintenance) is not shown again.
  server.setFault(QStringLiteral("POST ") + kPath, standin::maintenanceFault().once());
  save();
  // The count is still 1 from the first refusal, so the form added no alert of its own to the
  // maintenance notice.
  EXPECT_EQ(feedback->errorAlerts.size(), 1u);
  EXPECT_EQ(feedback->maintenanceNotices.size(), 1u);
  EXPECT_TRUE(saved.empty());

  // The stand-in's own checks, past a form that let them through.
  form->provider().nameController().setText(QStringLiteral("Balcao"));
  // Both faults are used up by now. The form was never emptied, so the same contents go through
  // and the callback gets its first and only printer.
  save();
  EXPECT_EQ(saved.size(), 1u);
}

}  // namespace
}  // namespace network_printer_form_test
