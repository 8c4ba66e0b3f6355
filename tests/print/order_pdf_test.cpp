// The order PDF as a reader gets it: the file is read back with poppler's
// pdfinfo and pdftotext (page size, pages, texts), and saving goes through
// the save dialog, the written file, the ok toast and its reveal.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <QApplication>
#include <QTest>

#include "interface/file_manager.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "interface/plugin_registrar.h"
#include "main/app_scope.h"
#include "order_documents_support.h"
#include "pages/order/order_money_dialogs.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "standin_server.h"
#include "support/fake_feedback.h"
#include "support/scope_setup.h"
#include "support/test_support.h"
#include "utils/files/pdf_generator.h"
#include "utils/fire_and_forget.h"
#include "utils/print/order_pdf.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/order_view/card_item_menu.h"
#include "widgets/order_view/menu_order_screen_widget.h"

namespace order_documents_test {
namespace {

using zunaro::Order;
using zunaro::OrderPdf;
using zunaro::OrderPdfInput;

// Runs a command-line tool to its end and returns its standard output as text. A tool that is not
// installed, takes longer than 20 seconds or exits with a non-zero code is recorded as a test
// failure, with what it wrote to standard error. ADD_FAILURE does not stop the test, so the caller
// carries on with an empty string.
QString runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(20000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A written PDF and what poppler reads in it.
struct ReadPdf {
  // Holds the written file and removes it when the ReadPdf is destroyed, so `path` can be handed
  // to another tool only while the struct is still alive.
  QTemporaryDir dir;
  QString path;
  QString info;
  QString text;  // pages separated by form feeds

  // Takes the page count from pdfinfo's "Pages:" line. It gives -1 when the line is not there, for
  // instance after a failed run, so that no expected count can match by accident.
  int pages() const {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  }
};

// Writes the bytes to a file of their own, since the poppler tools are given a path, and runs both
// tools on it at once. The result is on the heap because its QTemporaryDir cannot be copied.
std::unique_ptr<ReadPdf> readBack(const QByteArray& bytes) {
  auto out = std::make_unique<ReadPdf>();
  out->path = out->dir.filePath(QStringLiteral("pedido.pdf"));
  QFile file(out->path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // Closed before the tools start: QFile buffers its writes, and a reader could otherwise find a
  // file cut short.
  file.close();
  out->info = runTool(QStringLiteral("pdfinfo"), {out->path});
  // `-layout` keeps the cells of a table row on one line, which the expected rows rely on; the
  // closing "-" sends the text to standard output instead of a file.
  out->text = runTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), out->path, QStringLiteral("-")});
  return out;
}

// The pictures pdfimages lists (their soft masks not counted).
int imageCount(const QString& path) {
  const QString listed = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
  // Matches a listing row by its page number, image number and the type "image", so the heading
  // lines and the "smask" rows drop out. The multiline option makes ^ match at the start of each
  // row and not just at the start of the output.
  static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s"),
                                      QRegularExpression::MultilineOption);
  return int(listed.count(row));
}

// Puts the currency sign and a no-break space before an amount that is already formatted: "60,00"
// stays as given. Expectations pass the result through flat(), because the text they are searched
// in has been through it too.
QString pdfBrl(const char* amount) {
  return QStringLiteral("R$") + QChar(0x00A0) + QString::fromLatin1(amount);
}

// pdftotext writes the no-break space as a space, and lays columns out with
// runs of blanks: lines are compared with single spaces.
QString flat(QString text) {
  text.replace(QChar(0x00A0), u' ');
  return text.simplified();
}

// Wraps an order in a fixed company header and leaves the logo unset. The clock is pinned to
// printedAt(), so the footer reads 15/12/2026 20:30:05 on every run.
OrderPdfInput inputFor(Order order) {
  OrderPdfInput input;
  input.companyName = QStringLiteral("Restaurante Demonstração");
  input.companyDocument = QStringLiteral("11.222.333/0001-81");
  input.companyPhone = QStringLiteral("(11) 98765-4321");
  input.currencySymbol = QStringLiteral("R$");
  input.order = std::move(order);
  input.clock = [] { return printedAt(); };
  return input;
}

// The base order of these tests. The pizza comes to 60 + 8 = 68 and the burgers to 2 × (25 + 2) +
// 2 × 4 = 62, so the items add up to 130. It has no payments, discount, service or couvert set; a
// test adds those it needs.
Order tableOrder() {
  Order order = pizzaAndBurger();
  order.id = QStringLiteral("9b1c");
  order.tableRef = QStringLiteral("12");
  order.eventDate = QDateTime(QDate(2026, 12, 15), QTime(19, 5));
  return order;
}

TEST(OrderPdf, AnA4PageWithHeaderItemsAndTotalsButNoPayments) {
  Portuguese l10n;
  const QByteArray bytes = OrderPdf::build(inputFor(tableOrder()));
  // An assertion and not an expectation, so that poppler is not run on bytes that are no PDF.
  ASSERT_TRUE(bytes.startsWith("%PDF"));
  const auto pdf = readBack(bytes);
  // A4 portrait; Qt's PDF writer rounds the page box to whole points.
  EXPECT_TRUE(pdf->info.contains(QStringLiteral("595 x 842 pts (A4)"))) << pdf->info.toStdString();
  EXPECT_EQ(pdf->pages(), 1);
  const QString text = flat(pdf->text);
  for (const QString& wanted : {
           QStringLiteral("Restaurante Demonstração"),
           QStringLiteral("11.222.333/0001-81 | (11) 98765-4321"),
           QStringLiteral("Pedido: Mesa 12"),
           QStringLiteral("Mesa: 12"),
           QStringLiteral("Data de criação: 15/12/2026 19:05"),
           QStringLiteral("PRODUTOS"),
           QStringLiteral("PRODUTO QTD VALOR VALOR TOTAL"),
           QStringLiteral("Pizza Meio a Meio 1 ") + flat(pdfBrl("60,00")) + u' ' +
               flat(pdfBrl("68,00")),
           QStringLiteral("+ Borda de catupiry 1x ") + flat(pdfBrl("8,00")) + u' ' +
               flat(pdfBrl("8,00")),
           // The burger's unit price holds its priced option.
           QStringLiteral("X-Burguer 2 ") + flat(pdfBrl("27,00")) + u' ' + flat(pdfBrl("62,00")),
           QStringLiteral("- Ponto da carne: Ao ponto 1x -"),
           QStringLiteral("- Molho: Barbecue 1x ") + flat(pdfBrl("2,00")),
           QStringLiteral("+ Bacon 1x ") + flat(pdfBrl("4,00")) + u' ' + flat(pdfBrl("8,00")),
           QStringLiteral("Observações: sem cebola"),
           QStringLiteral("Subtotal ") + flat(pdfBrl("130,00")),
           QStringLiteral("Valor total ") + flat(pdfBrl("130,00")),
           QStringLiteral("15/12/2026 20:30:05 1/1"),
       }) {
    // The search is in the flattened text, while the failure message shows the text as pdftotext
    // laid it out, where a shifted column can be seen.
    EXPECT_TRUE(text.contains(wanted)) << "missing: " << wanted.toStdString() << "\n"
                                       << pdf->text.toStdString();
  }
  EXPECT_FALSE(text.contains(QStringLiteral("PAGAMENTOS")));
  EXPECT_FALSE(text.contains(QStringLiteral("Total pago")));
  // The option row has no total of its own.
  EXPECT_FALSE(text.contains(QStringLiteral("Barbecue 1x ") + flat(pdfBrl("2,00")) + u' ' +
                             flat(pdfBrl("4,00"))));
}

TEST(OrderPdf, AHundredTwentyLineOrderFlowsOverNumberedPages) {
  Portuguese l10n;
  Order order = tableOrder();
  // The items are replaced by 120 plain ones, and two of them then get extra rows: "Prato 4" a
  // note, "Prato 5" the burger's options and add-on. Page breaks thus have to cope with items of
  // different heights.
  order.items.clear();
  for (int i = 0; i < 120; ++i) {
    zunaro::OrderItem item;
    item.name = QStringLiteral("Prato %1").arg(i + 1);
    item.amount = 1;
    item.value = 10;
    order.items.push_back(item);
  }
  order.payments = {paymentOf(100, QStringLiteral("Dinheiro"))};
  order.items[3].observations = QStringLiteral("bem passado");
  order.items[4].options = pizzaAndBurger().items[1].options;
  order.items[4].additionals = pizzaAndBurger().items[1].additionals;
  order.discount = 5;
  order.servicePercentage = 10;
  const QByteArray bytes = OrderPdf::build(inputFor(order));
  // Kept for a look at the pages.
  QFile sample(QDir::temp().filePath(QStringLiteral("order_pdf_sample.pdf")));
  // A sample that cannot be opened for writing is skipped without failing the test, as nothing
  // below reads it.
  if (sample.open(QIODevice::WriteOnly)) sample.write(bytes);
  sample.close();
  const auto pdf = readBack(bytes);
  const int pages = pdf->pages();
  ASSERT_GT(pages, 1);
  // pdftotext ends each page with a form feed, which leaves an empty piece after the last page;
  // skipping empty parts drops it.
  const QStringList pageTexts = pdf->text.split(u'\f', Qt::SkipEmptyParts);
  // Has to hold before the loop, which indexes `pageTexts` by the page count that pdfinfo gave.
  ASSERT_EQ(pageTexts.size(), pages);
  for (int page = 0; page < pages; ++page) {
    // The footer must be the last text of its page and carry both numbers, so the total has to be
    // known when the first page is finished, as in "1/N".
    EXPECT_TRUE(flat(pageTexts[page])
                    .endsWith(QStringLiteral("15/12/2026 20:30:05 %1/%2").arg(page + 1).arg(pages)))
        << pageTexts[page].toStdString();
  }
  const QString all = flat(pdf->text);
  for (int i = 1; i <= 120; ++i) {
    // The quantity is part of the search: "Prato 1 1 " cannot be found inside "Prato 12 1 ", while
    // "Prato 1" alone would be.
    EXPECT_TRUE(all.contains(QStringLiteral("Prato %1 1 ").arg(i))) << i;
  }
  // The payments come last, after the totals.
  EXPECT_TRUE(flat(pageTexts.last()).contains(QStringLiteral("PAGAMENTOS")));
  // The search is case-sensitive, so the column heading "VALOR TOTAL" is not taken for the totals
  // line.
  EXPECT_LT(all.indexOf(QStringLiteral("Valor total ")), all.indexOf(QStringLiteral("PAGAMENTOS")));
}

// One row of the table below: `adjust` changes a fresh tableOrder(), then each text in `present`
// must be found and none in `absent`. The texts are searched in flattened text, so they need
// single spaces throughout.
struct TotalsCase {
  const char* name;
  std::function<void(Order&)> adjust;
  QStringList present;
  QStringList absent;
};

TEST(OrderPdf, TotalsAndPaymentsFollowTheFigures) {
  Portuguese l10n;
  const std::vector<TotalsCase> cases{
      {"a whole service percentage",
       [](Order& o) { o.servicePercentage = 10; },
       {QStringLiteral("Serviço (10%) ") + flat(pdfBrl("13,00"))},
       {}},
      {"a fractional service percentage",
       [](Order& o) { o.servicePercentage = 12.5; },
       {QStringLiteral("Serviço (12.50%) ") + flat(pdfBrl("16,25"))},
       {}},
      {"the couvert with its count and unit",
       [](Order& o) {
         // Two people at 15 each give the 30,00 expected at the end of the line.
         o.peoplesCouvert = 2;
         o.couvertValue = 15;
       },
       {QStringLiteral("Couvert (2 × ") + flat(pdfBrl("15,00")) + QStringLiteral(") ") +
        flat(pdfBrl("30,00"))},
       {}},
      {"discount, total and pending of a partly paid order",
       [](Order& o) {
         // Cut down to the pizza alone, without its add-on, so that the item's value is the whole
         // sum. The expected total stays at 100, before the discount, while the pending figure
         // takes off discount and payment: 100 - 10 - 50 = 40.
         o.items = {o.items[0]};
         o.items[0].additionals.clear();
         o.items[0].value = 100;
         o.discount = 10;
         o.payments = {paymentOf(50, QStringLiteral("Pix"))};
       },
       {QStringLiteral("Desconto - ") + flat(pdfBrl("10,00")),
        QStringLiteral("Valor total ") + flat(pdfBrl("100,00")), QStringLiteral("PAGAMENTOS"),
        QStringLiteral("FORMA DE PAGAMENTO DATA/HORA VALOR"),
        QStringLiteral("Total pago ") + flat(pdfBrl("50,00")),
        QStringLiteral("Valor pendente ") + flat(pdfBrl("40,00"))},
       {}},
      {"a pending figure under a cent shows no pending line",
       [](Order& o) {
         o.items = {o.items[0]};
         o.items[0].additionals.clear();
         // Leaves 10.004 - 10 = 0.004 pending, which would be written as 0,00; the line is
         // expected to be dropped.
         o.items[0].value = 10.004;
         o.payments = {paymentOf(10, QStringLiteral("Pix"))};
       },
       {QStringLiteral("Total pago ")},
       {QStringLiteral("Valor pendente")}},
      {"an overpaid order shows its negative pending figure",
       [](Order& o) {
         o.items = {o.items[0]};
         o.items[0].additionals.clear();
         o.items[0].value = 10;
         // Half a real too much: 10 - 10.5 = -0.50. Only a positive or negative remainder below a
         // cent is left out, so this one must show with its minus sign.
         o.payments = {paymentOf(10.5, QStringLiteral("Pix"))};
       },
       {QStringLiteral("Valor pendente -") + flat(pdfBrl("0,50"))},
       {}},
      {"payment rows: fee added unless online or for accounting",
       [](Order& o) {
         // The card's row shows 40 + 2 = 42, while the online and the accounting payments keep 30
         // and 20; 33 and 21 would mean that their fees had been added. The total paid leaves out
         // all fees, the card's as well: 40 + 30 + 20 + 5 = 95.
         zunaro::Payment card = paymentOf(40, QStringLiteral("Crédito"), 2);
         zunaro::Payment online = paymentOf(30, QStringLiteral("Online"), 3, true);
         zunaro::Payment booked = paymentOf(20, QStringLiteral("Débito"), 1);
         booked.taxForAccounting = true;
         // An empty name makes paymentOf() leave the payment method unset, and the row then shows
         // a dash in its place.
         zunaro::Payment nameless = paymentOf(5, QString());
         o.payments = {card, online, booked, nameless};
       },
       {QStringLiteral("Crédito"), flat(pdfBrl("42,00")), QStringLiteral("Online"),
        flat(pdfBrl("30,00")), QStringLiteral("Débito"), QStringLiteral("— "),
        QStringLiteral("Total pago ") + flat(pdfBrl("95,00"))},
       {flat(pdfBrl("33,00")), flat(pdfBrl("21,00"))}},
      {"an order without a name shows its id",
       [](Order& o) { o.name.clear(); },
       {QStringLiteral("Pedido: #9b1c")},
       {}},
      {"a quantity of 1.5 and blank observations",
       [](Order& o) {
         o.items[0].amount = 1.5;
         // Spaces alone count as no note, so the label must be missing too.
         o.items[1].observations = QStringLiteral("   ");
       },
       {QStringLiteral("Pizza Meio a Meio 1.5 ")},
       {QStringLiteral("Observações")}},
  };
  for (const TotalsCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Built anew for each row, so one case's changes cannot reach the next.
    Order order = tableOrder();
    row.adjust(order);
    const auto pdf = readBack(OrderPdf::build(inputFor(order)));
    const QString text = flat(pdf->text);
    for (const QString& wanted : row.present) {
      EXPECT_TRUE(text.contains(wanted)) << "missing: " << wanted.toStdString() << "\n"
                                         << pdf->text.toStdString();
    }
    for (const QString& unwanted : row.absent) {
      EXPECT_FALSE(text.contains(unwanted)) << "present: " << unwanted.toStdString();
    }
  }
}

TEST(OrderPdf, HeaderContactsAndLogo) {
  Portuguese l10n;
  // One input is changed step by step, and each change stays for the later builds. With the
  // document gone only the phone is left; once the phone is blank too, the order's title must
  // follow the company name directly, with no separator left behind.
  OrderPdfInput input = inputFor(tableOrder());
  input.companyDocument.reset();
  EXPECT_TRUE(flat(readBack(OrderPdf::build(input))->text)
                  .contains(QStringLiteral("Restaurante Demonstração (11) 98765-4321 Pedido")));
  input.companyPhone = QStringLiteral("  ");
  EXPECT_TRUE(flat(readBack(OrderPdf::build(input))->text)
                  .contains(QStringLiteral("Restaurante Demonstração Pedido")));
  // Bytes that are no picture are left out; the document still comes.
  input.logo = QByteArray("<html>not found</html>");
  const QByteArray withoutLogo = OrderPdf::build(input);
  ASSERT_FALSE(withoutLogo.isEmpty());
  EXPECT_EQ(readBack(withoutLogo)->pages(), 1);
  QImage logo(200, 100, QImage::Format_RGB32);
  logo.fill(QColor(30, 72, 123));
  QByteArray png;
  // Encodes the picture to PNG in memory. QBuffer writes through to `png`, and it has to be open
  // for writing before the image is saved.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  input.logo = png;
  const QByteArray withLogo = OrderPdf::build(input);
  // Both builds differ in nothing but the logo bytes, so the extra size comes from the picture.
  EXPECT_GT(withLogo.size(), withoutLogo.size());
  const auto pdf = readBack(withLogo);
  EXPECT_EQ(pdf->pages(), 1);
  EXPECT_EQ(imageCount(pdf->path), 1);
}

TEST(OrderPdf, AThousandLineOrderIsLaidOutWhole) {
  Portuguese l10n;
  Order order = tableOrder();
  order.items.clear();
  // Each name is long enough to wrap, so the rows are taller than one line. The last item and the
  // sum of 1000 × 2.50 = 2.500,00 are checked below to show that the end of the order was not
  // lost.
  for (int i = 0; i < 1000; ++i) {
    zunaro::OrderItem item;
    item.name = QStringLiteral(
                    "Salgado %1 com um nome comprido o bastante para quebrar a linha "
                    "da coluna de produtos")
                    .arg(i + 1);
    item.amount = 1;
    item.value = 2.5;
    order.items.push_back(item);
  }
  QString error;
  const QByteArray bytes = OrderPdf::build(inputFor(order), &error);
  ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
  const auto pdf = readBack(bytes);
  EXPECT_GT(pdf->pages(), 20);
  const QString text = flat(pdf->text);
  EXPECT_TRUE(text.contains(QStringLiteral("Salgado 1000 com")));
  EXPECT_TRUE(text.contains(QStringLiteral("Valor total ") + flat(pdfBrl("2.500,00"))));
}

TEST(OrderPdf, QuantitiesAsTheTableShowsThem) {
  // Whole quantities have no decimals, others drop their trailing zeros, and three decimals are
  // the limit: 0.3333 becomes 0.333.
  EXPECT_EQ(OrderPdf::_formatAmount(2), QStringLiteral("2"));
  EXPECT_EQ(OrderPdf::_formatAmount(1.5), QStringLiteral("1.5"));
  EXPECT_EQ(OrderPdf::_formatAmount(0.125), QStringLiteral("0.125"));
  EXPECT_EQ(OrderPdf::_formatAmount(0.3333), QStringLiteral("0.333"));
  EXPECT_EQ(OrderPdf::suggestedFileName(1765830605000), QStringLiteral("pedido_1765830605000.pdf"));
}

// ---- saving -----------------------------------------------------------------

class FakeSaveDialog : public zunaro::FileSelectorPlugin {
 public:
  std::optional<QString> answer;  // none: the user cancels
  std::vector<zunaro::FileDialogOptions> asked;
  void openFile(QWidget*, const zunaro::FileDialogOptions&, Answer reply) override {
    reply(std::nullopt);
  }
  // Records the options before replying, so a cancelled dialog still counts as asked. The reply
  // comes within the call, with no event loop needed.
  void saveFile(QWidget*, const zunaro::FileDialogOptions& options, Answer reply) override {
    asked.push_back(options);
    reply(answer);
  }
};

class FakeFileManager : public zunaro::FileManager {
 public:
  QStringList revealed;
  QCoro::Task<std::optional<QString>> reveal(QString path) override {
    revealed.append(path);
    co_return std::nullopt;
  }
};

class OrderPdfSave : public ::testing::Test {
 protected:
  // The scope takes ownership of the fakes, and the plain pointers kept here serve to inspect them
  // for as long as it lives.
  void SetUp() override {
    feedback = &scope.set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
    files = &scope.set<zunaro::FileManager>(std::make_unique<FakeFileManager>());
  }
  // Runs the save to its end and returns the saved path, or nothing when no file was saved. The
  // logo bytes are no picture on purpose: the save has to succeed without one.
  std::optional<QString> save() {
    return testing_support::drive(zunaro::PdfGenerator::saveOrderPdfWithDialog(
        {&dialog, feedback}, QStringLiteral("11.222.333/0001-81"),
        QStringLiteral("Restaurante Demonstração"), std::nullopt, QStringLiteral("R$"),
        QByteArray("not an image"), tableOrder()));
  }

  // Declared first, so the Portuguese texts are set before the other members exist and are reset
  // after they are gone.
  Portuguese l10n;
  zunaro::AppScope scope;
  QTemporaryDir dir;
  FakeSaveDialog dialog;
  testing_support::FakeFeedback* feedback{};
  FakeFileManager* files{};
};

TEST_F(OrderPdfSave, TheFileIsWrittenThenConfirmedAndItsToastRevealsIt) {
  const QString target = dir.filePath(QStringLiteral("pedido escolhido.pdf"));
  dialog.answer = target;
  const std::optional<QString> saved = save();
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, target);
  ASSERT_EQ(dialog.asked.size(), 1u);
  EXPECT_EQ(dialog.asked[0].title, QStringLiteral("Salvar PDF"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^pedido_\\d{13}\\.pdf$"))
                  .match(dialog.asked[0].suggestedName)
                  .hasMatch())
      << dialog.asked[0].suggestedName.toStdString();
  const auto pdf = readBack(testing_support::readFile(target));
  EXPECT_EQ(pdf->pages(), 1);
  EXPECT_TRUE(flat(pdf->text).contains(QStringLiteral("Pedido: Mesa 12")));
  ASSERT_EQ(feedback->toasts.size(), 1u);
  const auto& toast = feedback->toasts[0];
  EXPECT_EQ(toast.options.type, zunaro::ToastOverlayTypeEnum::ok);
  EXPECT_EQ(toast.message,
            QStringLiteral("Sucesso: ") + target + QStringLiteral("\nToque para abrir a pasta"));
  ASSERT_TRUE(toast.options.action);
  toast.options.action();
  // The toast's action starts a reveal that may not be finished when the call returns, hence the
  // wait.
  ASSERT_TRUE(testing_support::waitUntil([&] { return files->revealed.size() == 1; }));
  EXPECT_EQ(files->revealed[0], target);
}

TEST_F(OrderPdfSave, ACancelledDialogSavesNothingAndSaysNothing) {
  dialog.answer.reset();
  EXPECT_FALSE(save());
  EXPECT_EQ(dialog.asked.size(), 1u);
  EXPECT_TRUE(feedback->toasts.empty());
  // The fixture's folder is still empty, so no file was left there.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(OrderPdfSave, AnUnwritableTargetIsAnErrorAndNoSuccess) {
  // The folders "sem/pasta" are never created, so the file cannot be opened for writing. A single
  // error toast is expected, and no path comes back.
  dialog.answer = dir.filePath(QStringLiteral("sem/pasta/pedido.pdf"));
  EXPECT_FALSE(save());
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_EQ(feedback->toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error);
  EXPECT_FALSE(QFile::exists(*dialog.answer));
  EXPECT_TRUE(files->revealed.isEmpty());
}

// ---- from the order menu ---------------------------------------------------

class RecordingShare : public zunaro::SharePlugin {
 public:
  QStringList shared;
  zunaro::ShareOutcome shareText(const QString& text) override {
    shared.append(text);
    return zunaro::ShareOutcome::Copied;
  }
};

// The order menu as the order view opens it, with the signed-in company's
// settings, the stand-in serving its logo, and fake dialogs and file
// manager.
class OrderPdfMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the origin handed to the environment on the next line is that of the
    // listening server.
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    feedback = &scope.set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
    testing_support::buildScope(scope, *feedback);
    auto& localization = scope.get<zunaro::LocalizationScope>();
    localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    localization.setContextProbe([] { return true; });
    zunaro::Translations::setLocalization(&localization);
    files = &scope.set<zunaro::FileManager>(std::make_unique<FakeFileManager>());
    auto ownedDialog = std::make_unique<FakeSaveDialog>();
    // The plain pointer is taken before the move, which leaves `ownedDialog` null; the same goes
    // for the share plugin below.
    dialog = ownedDialog.get();
    registrar.registerPlugin(zunaro::FileSelectorPlugin::kRegistrationName, std::move(ownedDialog));
    auto ownedShare = std::make_unique<RecordingShare>();
    share = ownedShare.get();
    registrar.registerPlugin(zunaro::SharePlugin::kRegistrationName, std::move(ownedShare));
    scope.get<zunaro::PluginDirectory>().setRegistrar(&registrar);
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    ASSERT_NE(auth, nullptr);
    window.resize(1000, 700);
    window.show();
    scope.get<zunaro::NavigationService>().setMainWindow(&window);
  }
  // Closes the sheets that a test left open and lets their pending events run while the scope
  // still exists. The translations point at a localization owned by that scope, so they are reset
  // before it is destroyed.
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top)) sheet->reject();
    }
    QCoreApplication::processEvents();
    zunaro::Translations::setLocalization(nullptr);
  }

  // One flag drives both print settings. The company has its phone, document and logo address in
  // either case, so whatever is missing from the PDF is missing because of the settings.
  void signIn(bool printsPhoneAndLogo) {
    zunaro::User user;
    user.id = 1;
    user.companyId = 1;
    user.name = QStringLiteral("Maria");
    user.company.id = 1;
    user.company.name = QStringLiteral("Cantina Zunaro");
    user.company.document = QStringLiteral("11.222.333/0001-81");
    user.company.phone = QStringLiteral("(11) 98765-4321");
    user.company.logo = server.origin() + QStringLiteral("/images/company/logo.png");
    user.company.configuration.currencySymbol = QStringLiteral("R$");
    user.company.configuration.printPhoneDocument = printsPhoneAndLogo;
    user.company.configuration.printLogoOnOrder = printsPhoneAndLogo;
    auth->setUser(user);
  }

  // Opens the menu without waiting for its task, since the test has to click while the sheet is
  // open. It then looks through the top-level widgets for a visible sheet holding the menu, and
  // returns null if none appears in time, which callers must check.
  zunaro::MenuOrderScreenWidget* openMenu() {
    zunaro::OrderViewDialogRequest request;
    request.which = zunaro::OrderViewDialog::menu;
    request.order = tableOrder();
    zunaro::fireAndForget(zunaro::openOrderMoneyDialog(scope, &window, std::move(request)));
    zunaro::MenuOrderScreenWidget* menu = nullptr;
    testing_support::waitUntil([&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top);
        if (sheet && sheet->isVisible()) menu = sheet->findChild<zunaro::MenuOrderScreenWidget*>();
      }
      return menu != nullptr;
    });
    return menu;
  }

  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  zunaro::AppScope scope;
  zunaro::PluginRegistrar registrar;
  testing_support::FakeFeedback* feedback{};
  FakeFileManager* files{};
  FakeSaveDialog* dialog{};
  RecordingShare* share{};
  zunaro::AuthProvider* auth{};
  QWidget window;
};

TEST_F(OrderPdfMenu, TheMenuSharesTheTextAndSavesTheCompanysPdf) {
  signIn(true);
  zunaro::MenuOrderScreenWidget* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  QTest::mouseClick(menu->entry(QStringLiteral("compartilhar_como_texto")), Qt::LeftButton);
  // Read right after the click, with no wait: the text has to be shared within the click itself.
  ASSERT_EQ(share->shared.size(), 1);
  EXPECT_TRUE(share->shared[0].startsWith(QStringLiteral("CANTINA ZUNARO\n")));
  EXPECT_TRUE(share->shared[0].contains(QStringLiteral("\nPedido: Mesa 12\n")));

  const QString target = dir.filePath(QStringLiteral("pedido.pdf"));
  dialog->answer = target;
  QTest::mouseClick(menu->entry(QStringLiteral("salvar_pdf")), Qt::LeftButton);
  // Allows up to ten seconds, as the logo is fetched and the file written first. All toasts are
  // searched, so others shown along the way do no harm.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] {
        for (const auto& toast : feedback->toasts) {
          if (toast.options.type == zunaro::ToastOverlayTypeEnum::ok &&
              toast.message.startsWith(QStringLiteral("Sucesso: "))) {
            return true;
          }
        }
        return false;
      },
      10000));
  // Kept for a look at the header with its logo.
  QFile::remove(QDir::temp().filePath(QStringLiteral("order_pdf_logo_sample.pdf")));
  // QFile::copy does not overwrite, so the sample of an earlier run has to be removed first.
  QFile::copy(target, QDir::temp().filePath(QStringLiteral("order_pdf_logo_sample.pdf")));
  const auto pdf = readBack(testing_support::readFile(target));
  EXPECT_TRUE(flat(pdf->text).contains(
      QStringLiteral("Cantina Zunaro 11.222.333/0001-81 | (11) 98765-4321")))
      << pdf->text.toStdString();
  EXPECT_EQ(imageCount(pdf->path), 1);
  const auto& toast = feedback->toasts.back();
  ASSERT_TRUE(toast.options.action);
  toast.options.action();
  ASSERT_TRUE(testing_support::waitUntil([&] { return files->revealed.size() == 1; }));
  EXPECT_EQ(files->revealed[0], target);
}

TEST_F(OrderPdfMenu, WithoutTheCompanysSettingsNoContactLineAndNoLogo) {
  signIn(false);
  zunaro::MenuOrderScreenWidget* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  const QString target = dir.filePath(QStringLiteral("pedido.pdf"));
  dialog->answer = target;
  QTest::mouseClick(menu->entry(QStringLiteral("salvar_pdf")), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return QFile::exists(target); }, 10000));
  // The file exists as soon as it is opened for writing, so the toast is awaited as well before
  // its bytes are read.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback->toasts.empty(); }));
  const auto pdf = readBack(testing_support::readFile(target));
  EXPECT_TRUE(flat(pdf->text).contains(QStringLiteral("Cantina Zunaro Pedido: Mesa 12")))
      << pdf->text.toStdString();
  EXPECT_EQ(imageCount(pdf->path), 0);
  // The logo must not even be requested when the setting is off; a missing picture alone would not
  // show that.
  EXPECT_EQ(server.requestCount(QStringLiteral("/images/company/logo.png")), 0);
}

}  // namespace
}  // namespace order_documents_test
