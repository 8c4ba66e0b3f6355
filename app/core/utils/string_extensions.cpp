/*
 * Cleans, capitalises and orders text for display and printing. Accent removal is the shared base:
 * clean uses it before upper-casing, and naturalCompare uses it through naturalFold before looking
 * at any character. The capitalising methods build on captalize, which handles one piece of text,
 * while captalizeAll and firstName decide how to split. No state is kept beyond constant tables.
 */
#include "utils/string_extensions.h"

#include <QStringList>

#include <array>

namespace zunaro {
namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Emoji, pictographs, arrows, technical symbols, variation selectors,
// regional indicators and the zero-width joiner: nothing a receipt printer
// can draw.
constexpr std::array<Range, 17> kUnprintable = {{
    {0x1F600, 0x1F64F},
    {0x1F300, 0x1F5FF},
    {0x1F680, 0x1F6FF},
    {0x1F700, 0x1F77F},
    {0x1F780, 0x1F7FF},
    {0x1F800, 0x1F8FF},
    {0x1F900, 0x1F9FF},
    {0x1FA00, 0x1FA6F},
    {0x1FA70, 0x1FAFF},
    {0x2600, 0x26FF},
    {0x2700, 0x27BF},
    {0x2300, 0x23FF},
    {0x2190, 0x21FF},
    {0x2B50, 0x2B50},
    {0xFE00, 0xFE0F},
    {0x1F1E6, 0x1F1FF},
    {0x200D, 0x200D},
}};

bool isUnprintable(char32_t c) {
  for (const auto& range : kUnprintable) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

// Entries must be in upper case, because captalizeAll looks a word up by its upper-case form.
const QStringList& smallWords() {
  static const QStringList words = {
      QStringLiteral("DE"),    QStringLiteral("DA"),    QStringLiteral("DO"),
      QStringLiteral("DOS"),   QStringLiteral("DI"),    QStringLiteral("E"),
      QStringLiteral("A"),     QStringLiteral("O"),     QStringLiteral("U"),
      QStringLiteral("I"),     QStringLiteral("EM"),    QStringLiteral("COM"),
      QStringLiteral("PARA"),  QStringLiteral("SEM"),   QStringLiteral("POR"),
      QStringLiteral("NA"),    QStringLiteral("NO"),    QStringLiteral("NAS"),
      QStringLiteral("NOS"),   QStringLiteral("PELO"),  QStringLiteral("PELA"),
      QStringLiteral("PELOS"), QStringLiteral("PELAS"), QStringLiteral("AO"),
      QStringLiteral("AOS"),   QStringLiteral("OS"),    QStringLiteral("AS"),
      QStringLiteral("UM"),    QStringLiteral("UMA"),   QStringLiteral("UNS"),
  };
  return words;
}

}  // namespace

QString StringExtensions::removeDiacritics(const QString& text) {
  // Decompose, drop the combining marks, and compose what is left again so
  // that scripts without accents come back as they were.
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    // Only non-spacing marks are dropped; spacing and enclosing marks stay in the text.
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  }
  return out.normalized(QString::NormalizationForm_C);
}

QString StringExtensions::clean(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("");
  QString printable;
  printable.reserve(text.size());
  // Goes by whole code points: QString holds an emoji such as U+1F600 as two surrogates, neither
  // of which would fall in the table's ranges.
  for (const char32_t c : text.toUcs4()) {
    if (!isUnprintable(c)) printable += QString::fromUcs4(&c, 1);
  }
  QString out = removeDiacritics(printable).toUpper();
  out.replace(QChar(0x20AC), QChar(0x0080));
  return out;
}

QString StringExtensions::captalize(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("");
  // A first character outside the 16-bit range takes two units; cutting after one would split the
  // pair.
  const qsizetype head = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
  return text.left(head).toUpper() + text.mid(head).toLower();
}

QString StringExtensions::captalizeAll(const QString& text) {
  QStringList words;
  // Skipping empty parts reduces repeated spaces to one: "MARIA  DA SILVA" becomes "Maria da
  // Silva".
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    words.append(smallWords().contains(word.toUpper()) ? word.toLower() : captalize(word));
  }
  return words.join(QLatin1Char(' ')).trimmed();
}

QString StringExtensions::firstName(const QString& text) {
  return captalize(text.section(QLatin1Char(' '), 0, 0)).trimmed();
}

namespace {

QString naturalFold(const QString& text) {
  return StringExtensions::removeDiacritics(text).toCaseFolded();
}

// The digit run starting at `at`, without its leading zeros.
QStringView naturalDigits(const QString& text, qsizetype& at) {
  // Stops while one digit is left, so "007" gives "7" and "000" gives "0" rather than an empty
  // run.
  while (at < text.size() && text.at(at) == QLatin1Char('0') && at + 1 < text.size() &&
         text.at(at + 1).isDigit()) {
    ++at;
  }
  const qsizetype start = at;
  while (at < text.size() && text.at(at).isDigit()) ++at;
  return QStringView(text).mid(start, at - start);
}

}  // namespace

// Walks both folded texts in step. Where both have a digit, whole runs are compared as numbers;
// elsewhere single UTF-16 units decide.
int StringExtensions::naturalCompare(const QString& a, const QString& b) {
  const QString x = naturalFold(a);
  const QString y = naturalFold(b);
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < x.size() && j < y.size()) {
    if (x.at(i).isDigit() && y.at(j).isDigit()) {
      // Each call moves its own index past the run, so the two indexes may drift apart when one
      // text has more leading zeros.
      const QStringView left = naturalDigits(x, i);
      const QStringView right = naturalDigits(y, j);
      // Without leading zeros the longer run is the larger number, and runs of equal length
      // compare digit by digit. Nothing is converted to an integer, so long runs cannot overflow.
      if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
      if (const int byDigits = left.compare(right); byDigits != 0) return byDigits;
      continue;
    }
    if (x.at(i) != y.at(j)) return x.at(i) < y.at(j) ? -1 : 1;
    ++i;
    ++j;
  }
  // One text ran out first: the shorter sorts before the longer, as "Mesa" before "Mesa 2".
  if (i < x.size() || j < y.size()) return i < x.size() ? 1 : -1;
  // Equal once folded: keep a fixed order all the same.
  return a.compare(b);
}

bool StringExtensions::isNullOrEmpty(const QString& text) {
  return text.trimmed().isEmpty();
}

}  // namespace zunaro
