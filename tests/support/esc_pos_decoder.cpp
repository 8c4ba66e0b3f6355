/*
 * Turns a receipt printer's byte stream into a list of events, so that a test can check what would
 * be printed. decodeEscPos runs an EscPosReader over the bytes; each step looks at one leading
 * byte and gathers text, closes a line at LF or reads a command, through esc and gs for the larger
 * families. The reader keeps the alignment, bold and size last set and stamps them on each
 * finished line. A failure ends the loop, leaving the events read so far beside an error with a
 * byte offset.
 */
#include "support/esc_pos_decoder.h"

#include <array>

namespace testing_support {
namespace {

using Kind = EscPosEvent::Kind;

// Windows-1252 0x80..0x9F; 0 where the code page defines nothing.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    // Plain char may be signed; without the cast 0x80 could be negative and miss the range test.
    const auto b = static_cast<unsigned char>(c);
    // Only 0x80..0x9F differ from Latin-1: 0x80 becomes U+20AC through the table, the undefined
    // 0x81 becomes U+FFFD, and 0xE9 stays U+00E9.
    if (b >= 0x80 && b < 0xA0) {
      const char16_t u = kWindows1252High[b - 0x80];
      text.append(u ? QChar(u) : QChar(0xFFFD));
    } else {
      text.append(QChar(b));
    }
  }
  return text;
}

QString kindName(Kind kind) {
  switch (kind) {
    case Kind::line:
      return QStringLiteral("line");
    case Kind::padding:
      return QStringLiteral("padding");
    case Kind::init:
      return QStringLiteral("init");
    case Kind::codeTable:
      return QStringLiteral("code table");
    case Kind::align:
      return QStringLiteral("align");
    case Kind::bold:
      return QStringLiteral("bold");
    case Kind::font:
      return QStringLiteral("font");
    case Kind::size:
      return QStringLiteral("size");
    case Kind::position:
      return QStringLiteral("position");
    case Kind::cancelKanji:
      return QStringLiteral("cancel kanji");
    case Kind::feed:
      return QStringLiteral("feed");
    case Kind::cut:
      return QStringLiteral("cut");
    case Kind::lineSpacing:
      return QStringLiteral("line spacing");
    case Kind::qrCode:
      return QStringLiteral("qr");
    case Kind::rasterImage:
      return QStringLiteral("raster image");
    case Kind::columnImage:
      return QStringLiteral("column image");
  }
  return {};
}

class EscPosReader {
 public:
  explicit EscPosReader(const QByteArray& bytes) : bytes_(bytes) {}

  // Works once per reader, since the result is moved out. Each step must advance pos_ or fail, or
  // the loop would not end.
  DecodedEscPos run() {
    while (pos_ < bytes_.size() && out_.ok()) step();
    if (out_.ok() && !pending_.isEmpty())
      fail(QStringLiteral("text without a line feed at the end"));
    return std::move(out_);
  }

 private:
  int byteAt(qsizetype at) const { return static_cast<unsigned char>(bytes_.at(at)); }
  // Checks that count bytes remain from pos_, the command's own bytes included while pos_ still
  // stands on it. It has to come before byteAt, which needs a valid index.
  bool need(qsizetype count) {
    if (pos_ + count <= bytes_.size()) return true;
    fail(QStringLiteral("command cut short"));
    return false;
  }
  // A non-empty error is what makes ok() false and stops run. The offset is the current pos_, so a
  // payload cut short is reported at the payload's start, not at its command.
  void fail(const QString& why) { out_.error = QStringLiteral("byte %1: %2").arg(pos_).arg(why); }
  void add(Kind kind, int value = 0, QByteArray data = {}) {
    EscPosEvent event;
    event.kind = kind;
    event.value = value;
    event.data = std::move(data);
    out_.events.push_back(std::move(event));
  }
  // A command may not start in the middle of a text line: the text before
  // it would be a data byte turned into a command.
  bool commandStarts() {
    if (pending_.isEmpty()) return true;
    fail(QStringLiteral("command inside a text line \"%1\"").arg(fromWindows1252(pending_)));
    return false;
  }

  void step() {
    const int b = byteAt(pos_);
    // An LF with nothing pending still gives a line event with empty text, so blank lines count.
    if (b == 0x0A) {
      EscPosEvent line;
      line.kind = Kind::line;
      line.text = fromWindows1252(pending_);
      line.alignment = align_;
      line.bolded = bold_;
      line.sizeByte = size_;
      out_.events.push_back(std::move(line));
      pending_.clear();
      ++pos_;
    } else if (b >= 0x20) {
      pending_.append(char(b));
      ++pos_;
    } else if (b == 0x00) {
      if (!commandStarts()) return;
      // The whole run becomes one event: five NULs give a padding of 5.
      int run = 0;
      while (pos_ < bytes_.size() && byteAt(pos_) == 0) ++run, ++pos_;
      add(Kind::padding, run);
    } else if (b == 0x1B) {
      if (commandStarts() && need(2)) esc();
    } else if (b == 0x1D) {
      if (commandStarts() && need(2)) gs();
    } else if (b == 0x1C) {
      if (!commandStarts() || !need(2)) return;
      if (byteAt(pos_ + 1) != '.') return fail(QStringLiteral("unknown FS command"));
      add(Kind::cancelKanji);
      pos_ += 2;
    } else {
      fail(QStringLiteral("control byte 0x%1").arg(b, 2, 16, QLatin1Char('0')));
    }
  }

  // ESC x n: a command with one argument byte.
  bool oneArg(Kind kind) {
    // On false no event was added, so callers that read the argument back from the last event must
    // test the result first.
    if (!need(3)) return false;
    const int n = byteAt(pos_ + 2);
    add(kind, n);
    pos_ += 3;
    return true;
  }

  void esc() {
    switch (byteAt(pos_ + 1)) {
      case '@':
        add(Kind::init);
        pos_ += 2;
        // A reset drops the style too, so the lines after it are stamped with alignment 0, no bold
        // and size 0.
        align_ = 0, bold_ = false, size_ = 0;
        return;
      case '2':
        // -1 cannot clash with ESC 3, whose argument is 0 to 255.
        add(Kind::lineSpacing, -1);
        pos_ += 2;
        return;
      case 't':
        oneArg(Kind::codeTable);
        return;
      case 'a':
        // The argument may be a number or an ASCII digit: 1 and 49 both give 1. The event keeps
        // the raw byte.
        if (oneArg(Kind::align)) align_ = out_.events.back().value % 48;
        return;
      case 'E':
        // Only the lowest bit counts: 1 and 49 turn bold on, 0 and 48 turn it off.
        if (oneArg(Kind::bold)) bold_ = out_.events.back().value & 1;
        return;
      case 'M':
        oneArg(Kind::font);
        return;
      case 'd':
        oneArg(Kind::feed);
        return;
      case '3':
        oneArg(Kind::lineSpacing);
        return;
      case '$':
        if (!need(4)) return;
        // Low byte first: 0x90 0x01 is 144 + 256 = 400.
        add(Kind::position, byteAt(pos_ + 2) + 256 * byteAt(pos_ + 3));
        pos_ += 4;
        return;
      case '*': {
        if (!need(5)) return;
        const int mode = byteAt(pos_ + 2);
        const int dots = byteAt(pos_ + 3) + 256 * byteAt(pos_ + 4);
        // Modes 32 and 33 carry three bytes per column, the others one. Count bytes 44 and 1 mean
        // 300 columns, so 900 bytes in mode 33.
        const int length = (mode == 32 || mode == 33) ? 3 * dots : dots;
        pos_ += 5;
        if (!need(length)) return;
        add(Kind::columnImage, dots, bytes_.mid(pos_, length));
        pos_ += length;
        return;
      }
      default:
        fail(QStringLiteral("unknown ESC command 0x%1").arg(byteAt(pos_ + 1), 2, 16));
    }
  }

  void gs() {
    switch (byteAt(pos_ + 1)) {
      case '!':
        if (oneArg(Kind::size)) size_ = out_.events.back().value;
        return;
      case 'V': {
        if (!need(3)) return;
        const int m = byteAt(pos_ + 2);
        // These modes carry one more argument, making the command four bytes long instead of
        // three. If it were not skipped, it would be read as text or as a new command.
        const bool withFeed = m == 65 || m == 66 || m == 97 || m == 98 || m == 103 || m == 104;
        if (!withFeed && m != 0 && m != 1 && m != 48 && m != 49) {
          return fail(QStringLiteral("unknown cut mode %1").arg(m));
        }
        if (withFeed && !need(4)) return;
        add(Kind::cut, m);
        pos_ += withFeed ? 4 : 3;
        return;
      }
      case '(': {
        if (!need(5)) return;
        if (byteAt(pos_ + 2) != 'k') return fail(QStringLiteral("unknown GS ( command"));
        const int length = byteAt(pos_ + 3) + 256 * byteAt(pos_ + 4);
        pos_ += 5;
        // The length includes the two bytes ahead of the data, so a length of 5 leaves 3 data
        // bytes. This message replaces the one need has just set.
        if (length < 2 || !need(length)) return fail(QStringLiteral("bad GS ( k length"));
        add(Kind::qrCode, byteAt(pos_ + 1), bytes_.mid(pos_ + 2, length - 2));
        pos_ += length;
        return;
      }
      case 'v': {
        if (!need(8)) return;
        if (byteAt(pos_ + 2) != '0') return fail(QStringLiteral("unknown GS v command"));
        const int rowBytes = byteAt(pos_ + 4) + 256 * byteAt(pos_ + 5);
        const int rows = byteAt(pos_ + 6) + 256 * byteAt(pos_ + 7);
        pos_ += 8;
        // Widened before multiplying: both counts can reach 65535, and that product does not fit a
        // 32-bit int. 48 bytes by 24 rows takes 1152 bytes.
        if (!need(qsizetype(rowBytes) * rows)) return;
        add(Kind::rasterImage, rowBytes, bytes_.mid(pos_, qsizetype(rowBytes) * rows));
        pos_ += qsizetype(rowBytes) * rows;
        return;
      }
      default:
        fail(QStringLiteral("unknown GS command 0x%1").arg(byteAt(pos_ + 1), 2, 16));
    }
  }

  // Held by reference, so the array must outlive the reader.
  const QByteArray& bytes_;
  qsizetype pos_{0};
  // Raw text bytes since the last LF; they are converted when the line closes.
  QByteArray pending_;
  DecodedEscPos out_;
  int align_{0};
  bool bold_{false};
  int size_{0};
};

}  // namespace

QStringList DecodedEscPos::lines() const {
  QStringList out;
  for (const EscPosEvent& event : events) {
    if (event.kind == Kind::line) out << event.text;
  }
  return out;
}

std::vector<EscPosEvent> DecodedEscPos::of(Kind kind) const {
  std::vector<EscPosEvent> out;
  for (const EscPosEvent& event : events) {
    if (event.kind == kind) out.push_back(event);
  }
  return out;
}

QString DecodedEscPos::describe() const {
  QStringList out;
  for (const EscPosEvent& event : events) {
    if (event.kind == Kind::line) {
      out << QStringLiteral("| ") + event.text;
    } else if (event.kind == Kind::rasterImage && event.value > 0) {
      // 1152 data bytes at 48 per row read as 384x24 dots. The test for a value above 0 prevents a
      // division by zero.
      out << QStringLiteral("[raster image %1x%2 dots]")
                 .arg(event.value * 8)
                 .arg(event.data.size() / event.value);
    } else if (event.kind == Kind::qrCode && event.value == 0x50) {
      // The first data byte is left out of the text shown.
      out << QStringLiteral("[qr data \"%1\"]").arg(QString::fromLatin1(event.data.mid(1)));
    } else {
      out << QStringLiteral("[%1 %2]").arg(kindName(event.kind)).arg(event.value);
    }
  }
  if (!error.isEmpty()) out << QStringLiteral("!! ") + error;
  return out.join(QLatin1Char('\n'));
}

DecodedEscPos decodeEscPos(const QByteArray& bytes) {
  return EscPosReader(bytes).run();
}

}  // namespace testing_support
