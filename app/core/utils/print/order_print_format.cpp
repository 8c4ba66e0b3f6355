/*
 * Turns order data into lines of fixed width for a receipt printer and supplies the bytes that
 * open and close a printed document. A caller picks a style from the printer's settings, gets the
 * characters per line for it from lineSize(), and passes that width to the line formatters. These
 * clean their text, set aside the room for quantity or money, and shorten or wrap the rest. Apart
 * from a per-thread cache of money texts, nothing is kept between calls.
 */
#include "utils/print/order_print_format.h"

#include "models/configuration.h"
#include "models/order.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/print/print_text.h"
#include "utils/quantity_formatter.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace zunaro {
namespace {

// The length is given because the bytes contain zeros; without it the array would end at the first
// one.
const QByteArray kPlainStyleRaw("\x1b\x61\x00\x1b\x45\x00\x1d\x21\x00\x1b\x4d\x00", 12);
constexpr QChar kDot = u'.';

// "medium" doubles only the height, so a line keeps its character count; "big" doubles only the
// width and halves it. Other texts, the empty one included, keep the default style.
PosStyles sizeStyle(const QString& size) {
  PosStyles style;
  if (size == QStringLiteral("medium")) style.height = 2;
  if (size == QStringLiteral("big")) style.width = 2;
  return style;
}

QString erroImpressao() {
  return PrintText::cleaned(Translations::tr(QStringLiteral("erro_impressao")));
}

// A formatter's failure: told once, and the line prints empty.
QString lineFailure(QStringList* errors, const QString& input, const QString& why) {
  if (errors) errors->append(erroImpressao() + u' ' + input + QStringLiteral("\n ") + why);
  return {};
}

QString noRoom(int room) {
  return QStringLiteral("Espaço insuficiente na linha (%1 caracteres)").arg(room);
}

}  // namespace

QString OrderPrintFormat::printModel(const Printer& printer) {
  return printer.printerSize.isEmpty() ? QStringLiteral("58mm") : printer.printerSize;
}

bool OrderPrintFormat::is80mm(const Printer& printer) {
  return printModel(printer) == QStringLiteral("80mm");
}

PosStyles OrderPrintFormat::getFontSize(const Printer& printer) {
  return sizeStyle(printer.printerFontSize);
}

PosStyles OrderPrintFormat::getFontSizeKitchen(const Printer& printer) {
  return sizeStyle(printer.printerFontSizeKitchen);
}

PosStyles OrderPrintFormat::getFontSizeCompanyName(const Printer& printer) {
  // "small" and "medium" change only the size, the other fields stay. Any other setting leaves
  // both directions doubled, which gives 16 characters per line on 58 mm paper instead of 32.
  PosStyles style{true, PosAlign::center, 2, 2, PosFontType::fontA};
  if (printer.printerFontSizeCompanyName == QStringLiteral("small")) {
    style.height = 1, style.width = 1;
  } else if (printer.printerFontSizeCompanyName == QStringLiteral("medium")) {
    style.height = 2, style.width = 1;
  }
  return style;
}

int OrderPrintFormat::lineSize(const PosStyles& used, bool paper80mm) {
  if (used.width == 2) return paper80mm ? 24 : 16;
  return paper80mm ? 48 : 32;
}

bool OrderPrintFormat::_initPrinter(EscPos& printer, QString* failure) {
  printer.raw(QByteArray(64, '\0'));
  printer.reset();
  printer.raw(QByteArray("\x1b\x40", 2));
  printer.raw(kPlainStyleRaw);
  // The table is chosen last because the initialise command sent before it puts the printer's
  // character table back to its default.
  if (printer.setGlobalCodeTable(QStringLiteral("CP1252"))) return true;
  if (failure) *failure = QStringLiteral("A impressora não tem a tabela de caracteres CP1252");
  return false;
}

void OrderPrintFormat::_cutOrFeed(EscPos& printer, const Printer& settings) {
  if (settings.hasAutoCut) {
    printer.cut();
  } else {
    printer.feed(2);
  }
  printer.reset();
  printer.raw(kPlainStyleRaw);
}

QString OrderPrintFormat::moneyText(double amount, const PrintContext& context) {
  std::optional<QString> symbol;
  if (context.configuration &&
      !context.configuration->currencySymbol.value_or(QString()).trimmed().isEmpty()) {
    symbol = context.configuration->currencySymbol;
  }
  // A receipt repeats its amounts (prices of add-ons and options, totals):
  // the texts of the locale and symbol in force are kept, a few thousand at
  // most.
  struct Texts {
    QLocale locale;
    QString symbol;
    QHash<quint64, QString> byAmount;
  };
  thread_local Texts texts;
  const QLocale locale;
  const QString inForce = symbol ? symbol->trimmed() : CurrencyInputMask::getCurrencySymbol();
  // A change of locale or symbol makes the kept texts wrong, so they all go at once. The size test
  // does the same when more than 4096 amounts have piled up.
  if (texts.locale != locale || texts.symbol != inForce || texts.byAmount.size() > 4096) {
    texts.locale = locale;
    texts.symbol = inForce;
    texts.byAmount.clear();
  }
  quint64 key = 0;
  // The key is the exact bit pattern of the amount, so two different values never share a text;
  // 10.0 and 10.001 take two entries even if they print alike.
  std::memcpy(&key, &amount, sizeof key);
  if (const auto found = texts.byAmount.constFind(key); found != texts.byAmount.cend()) {
    return *found;
  }
  const QString text = PrintText::cleaned(CurrencyInputMask::formatDouble(amount, true, symbol));
  texts.byAmount.insert(key, text);
  return text;
}

QString OrderPrintFormat::formatSingleLineValue(const QString& label, int width, double amount,
                                                const PrintContext& context, QStringList* errors) {
  QString text = PrintText::cleaned(label);
  const QString value = moneyText(amount, context);
  // The two extra characters keep at least two dots before the money. With width 32 and a money
  // text of 7 characters the label has 23; a label of 5 is followed by 20 dots.
  const int valueRoom = int(value.size()) + 2;
  const int room = width - valueRoom;
  if (text.size() > room) {
    // left() with a negative count returns the whole string, so less than three characters of room
    // has to end here. A negative room ends here too, since even an empty label exceeds it.
    if (room < 3) return lineFailure(errors, label, noRoom(room));
    text = text.left(room - 3) + QStringLiteral("...");
  }
  // Dots everywhere, then the label at the start and the money at the end.
  QString line(room + valueRoom, kDot);
  std::copy(text.cbegin(), text.cend(), line.begin());
  std::copy(value.cbegin(), value.cend(), line.end() - value.size());
  return line;
}

QString OrderPrintFormat::formatSingleLineName(std::optional<double> quantity,
                                               const Configuration* config, const QString& text,
                                               int width, QStringList* errors) {
  QString name = PrintText::cleaned(text);
  QString prefix;
  if (quantity) {
    prefix = QuantityFormatter::format(*quantity) + u'x';
    // From here width is what the prefix leaves: 32 with "2x" becomes 30, of which one goes to the
    // space and 29 to the name.
    width -= int(prefix.size());
  }
  if (config && config->printFullProductName) return prefix + u' ' + name;
  // The space before the text takes one character of the room, so a text
  // that fills the room exactly is cut too: the line never runs over the
  // width onto a line of its own.
  if (name.size() > width - 1) {
    if (width < 1) return lineFailure(errors, text, noRoom(width));
    name = name.left(width - 1);
  }
  return prefix + u' ' + name;
}

QString OrderPrintFormat::formatProductLine(const Configuration* config, int width,
                                            const QString& name, double quantity, double unitPrice,
                                            const PrintContext& context, QStringList* errors) {
  QString rest = PrintText::cleaned(name);
  const QString quantityText = QuantityFormatter::format(quantity) + u'x';
  const bool onlyTotal = config && config->printOnlyTotalValue;
  const QString priceText = moneyText(onlyTotal ? unitPrice * quantity : unitPrice, context);
  // The 3 stands for the dot before the quantity and the two before the price. On 32 characters
  // with "2x" and a price of 7, the name and its dots get 20.
  const int room = width - int(quantityText.size() + priceText.size() + 3);
  // The name, dots to the room, ".", the quantity, "..", the price.
  const auto lastLine = [&](const QString& text) {
    const qsizetype size =
        std::max<qsizetype>(room, text.size()) + quantityText.size() + 1 + priceText.size() + 2;
    QString line(size, kDot);
    std::copy(text.cbegin(), text.cend(), line.begin());
    std::copy(priceText.cbegin(), priceText.cend(), line.end() - priceText.size());
    std::copy(quantityText.cbegin(), quantityText.cend(),
              line.end() - priceText.size() - 2 - quantityText.size());
    return line;
  };
  if (!(config && config->printFullProductName)) {
    if (rest.size() > room) {
      if (room < 3) return lineFailure(errors, name, noRoom(room));
      rest = rest.left(room - 3) + QStringLiteral("...");
    }
    return lastLine(rest);
  }
  // Needed for the loop below: with a negative room even an empty rest counts as too long, and the
  // loop would not end.
  if (room < 1) return lineFailure(errors, name, noRoom(room));
  QStringList lines;
  while (rest.size() > room) {
    // Only the last line carries quantity and price, so earlier ones use the full width. At width
    // 32 and room 20, a name of 45 leaves 13 for the last line; one of 25 gets 7 dots and leaves
    // nothing, so the last line starts with dots.
    const QString padded = rest.leftJustified(width, kDot);
    lines << padded.left(width);
    rest = padded.mid(width);
  }
  lines << lastLine(rest);
  return lines.join(u'\n');
}

QString OrderPrintFormat::formatFlavor(const QString& flavor, int width, double amount,
                                       QStringList* errors) {
  QString text = u'*' + PrintText::cleaned(flavor);
  // An amount of 1 or less shows no count, just one more dot at the end.
  const QString amountText =
      amount > 1 ? DoubleExtension::roundOrFix(amount) + u'x' : QStringLiteral(".");
  width -= int(amountText.size());
  if (text.size() > width) {
    if (width < 3) return lineFailure(errors, flavor, noRoom(width));
    text = text.left(width - 3) + QStringLiteral("...");
  }
  QString line(width + amountText.size(), kDot);
  std::copy(text.cbegin(), text.cend(), line.begin());
  std::copy(amountText.cbegin(), amountText.cend(), line.end() - amountText.size());
  return line;
}

QString OrderPrintFormat::_getOrderTypeText(const Order& order) {
  QString key = QStringLiteral("consumo_local");
  switch (order.orderType) {
    case OrderTypeEnum::withdrawal:
      key = QStringLiteral("retirada");
      break;
    case OrderTypeEnum::delivery:
      key = QStringLiteral("delivery");
      break;
    case OrderTypeEnum::table:
      key = QStringLiteral("mesaFixa");
      break;
    case OrderTypeEnum::local:
    case OrderTypeEnum::quickSale:
      break;
  }
  return PrintText::cleaned(Translations::tr(key));
}

QString OrderPrintFormat::documentFailureToast(const QString& reason, bool kitchen) {
  return erroImpressao() + (kitchen ? QStringLiteral("  \n ") : QStringLiteral("\n ")) + reason;
}

}  // namespace zunaro
