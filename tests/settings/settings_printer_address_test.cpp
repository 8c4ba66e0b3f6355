// The network printer's address row as the printing page opens it, typed key
// by key where the focus is: Tab, Enter, "." and ":" move one field, a full
// octet moves on by itself without using up the next key, Backspace at a
// field's start goes back, and no key lands in another field than the one
// the user is in.
#include <gtest/gtest.h>

#include <QDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include "settings_fixture.h"
#include "provider/add_network_printer_widget_provider.h"
#include "widgets/kit/button_app.h"
#include "widgets/print/add_network_printer_widget.h"
#include "widgets/settings/settings_printer_widget.h"

namespace settings_printer_address_test {
namespace {

using settings_test::SettingsFixture;
using testing_support::waitUntil;
using zunaro::AddNetworkPrinterWidget;

// One row: what is typed into the first octet ("⇥" Tab, "⏎" Enter,
// "⌫" Backspace, any other character as itself), the four octets and the
// port it leaves, the field holding the focus (0–3 the octets, 4 the port)
// and the address the server receives once the form is saved.
struct AddressRow {
  const char* keys;
  QStringList fields;
  int focus;
  const char* sentAddress;
  const char* sentPort;
};

class SettingsPrinterAddressTest : public SettingsFixture {
 protected:
  QWidget* focused() const { return form->window()->focusWidget(); }
  QLineEdit* editor(int index) const {
    return index < 4 ? form->octetField(index)->lineEdit() : form->portField()->lineEdit();
  }
  QStringList fields() const {
    QStringList texts;
    for (int i = 0; i < 5; ++i) texts << editor(i)->text();
    return texts;
  }
  // Each key goes where the keyboard focus is at that moment.
  void type(const QString& keys) {
    for (QChar c : keys) {
      QWidget* target = focused();
      ASSERT_NE(target, nullptr);
      if (c == u'⇥') {
        QTest::keyClick(target, Qt::Key_Tab);
      } else if (c == u'⏎') {
        QTest::keyClick(target, Qt::Key_Return);
      } else if (c == u'⌫') {
        QTest::keyClick(target, Qt::Key_Backspace);
      } else {
        QTest::keyClick(target, c.toLatin1());
      }
    }
  }

  AddNetworkPrinterWidget* form{};
};

TEST_F(SettingsPrinterAddressTest, EachKeyLandsInTheFieldTheUserIsIn) {
  setServerPrinters({});
  signIn();
  ASSERT_NE(open(QVariantMap{{"page", "printer"}}), nullptr);
  const QString port = QStringLiteral("9100");
  const AddressRow rows[] = {
      {"127⇥0⇥0⇥1⇥", {"127", "0", "0", "1", port}, 4, "127.0.0.1", "9100"},
      {"10⇥0⇥0⇥5⇥", {"10", "0", "0", "5", port}, 4, "10.0.0.5", "9100"},
      {"192168001010", {"192", "168", "001", "010", port}, 4, "192.168.1.10", "9100"},
      {"10.0.0.5", {"10", "0", "0", "5", port}, 3, "10.0.0.5", "9100"},
      {"192.168.0.25", {"192", "168", "0", "25", port}, 3, "192.168.0.25", "9100"},
      {"192⏎168⏎1⏎15⏎", {"192", "168", "1", "15", port}, 4, "192.168.1.15", "9100"},
      {"192.168.1.100:9101", {"192", "168", "1", "100", "9101"}, 4, "192.168.1.100", "9101"},
      {"10.0.0.5:9101", {"10", "0", "0", "5", "9101"}, 4, "10.0.0.5", "9101"},
      {"10.0.0.5⇥9101", {"10", "0", "0", "5", "9101"}, 4, "10.0.0.5", "9101"},
      // A dot in an empty octet and a second one are dropped.
      {".10..0.0.5", {"10", "0", "0", "5", port}, 3, "10.0.0.5", "9100"},
      // Back from the empty third octet to the end of the second, which
      // keeps its digits until Backspace reaches them there.
      {"192168⌫⌫⌫72⇥16⇥1", {"192", "172", "16", "1", port}, 3, "192.172.16.1", "9100"},
      {"10.0.0.5⌫⌫⌫3", {"10", "0", "3", "", port}, 2, nullptr, nullptr},
  };
  for (const AddressRow& row : rows) {
    const QString keys = QString::fromUtf8(row.keys);
    SCOPED_TRACE(keys.toStdString());
    QTest::mouseClick(screen->printerWidget()->addNetworkButton(), Qt::LeftButton);
    auto* dialog = topDialog<QDialog>();
    ASSERT_NE(dialog, nullptr);
    form = dialog->findChild<AddNetworkPrinterWidget*>();
    ASSERT_NE(form, nullptr);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QLineEdit* first = editor(0);
    QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    ASSERT_EQ(focused(), first);
    type(keys);
    EXPECT_EQ(fields(), row.fields);
    EXPECT_EQ(focused(), editor(row.focus));
    if (row.sentAddress == nullptr) {
      dialog->close();
      ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
      continue;
    }
    const int sent = server.requestCount(QStringLiteral("configurations/printers/network"));
    QTest::mouseClick(form->nameField()->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(focused(), QStringLiteral("Bar"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
    const auto requests = server.requests(QStringLiteral("configurations/printers/network"));
    ASSERT_EQ(int(requests.size()), sent + 1);
    const QJsonObject body = requests.last().json().toObject();
    EXPECT_EQ(body.value("printer_address").toString(), QString::fromUtf8(row.sentAddress));
    EXPECT_EQ(body.value("printer_port").toString(), QString::fromUtf8(row.sentPort));
  }
}

}  // namespace
}  // namespace settings_printer_address_test
