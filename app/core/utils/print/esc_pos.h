#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class QImage;

#include <initializer_list>
#include <optional>

namespace zunaro {

enum class PosAlign { left, center, right };
enum class PosFontType { fontA, fontB };

// How a text line looks on paper. Height and width are the character
// multipliers 1 or 2; a style without a font leaves the printer's as it is.
struct PosStyles {
  bool bold{false};
  PosAlign align{PosAlign::left};
  int height{1};
  int width{1};
  std::optional<PosFontType> font;

  bool operator==(const PosStyles&) const = default;
};

// The printer capability profile: which number the printer gives each code
// table name.
using PosCodeTables = QHash<QString, int>;

// The ESC/POS bytes of one document. It remembers the style it last sent
// and the code table in force, so a styled line sends only the attributes
// that changed. Text is encoded in CP1252 and never carries a command: a
// data text cannot switch a style or cut the paper.
class EscPos {
 public:
  // The "default" profile: CP1252 is table 16 (WPC1252).
  static PosCodeTables defaultProfile();

  explicit EscPos(PosCodeTables profile = defaultProfile());

  // ESC $ 0 0, the changed attributes (ESC a, ESC E, ESC M, GS !), FS .,
  // ESC t with the table in force, the text, LF.
  void text(const QString& text, const PosStyles& style = {});
  // n line feeds (nothing for n < 1).
  void emptyLines(int n);
  // ESC d n for n in 0..255; nothing outside.
  void feed(int n);
  // Five line feeds, then a full cut (GS V 0x30).
  void cut();
  // ESC @; the printer is back to the plain style, and the code table in
  // force is selected again.
  void reset();
  // ESC t with the profile's number for the name; false (and nothing
  // written) when the profile has no such table.
  [[nodiscard]] bool setGlobalCodeTable(const QString& name);
  // Bytes written as they are, outside the style memory.
  void raw(const QByteArray& bytes);

  // The pictures and the QR code are centred: each sends the changed
  // attributes of the centred plain style first. A picture is black and
  // white (a dot is black when its red channel is below 128) and its width
  // a multiple of 8.
  // GS v 0: the rows from the top, 8 dots a byte, the leftmost dot in the
  // high bit.
  void image(const QImage& picture);
  // ESC 3 0, then one ESC * 33 band per 24 rows (the last padded with
  // white), each followed by LF, then ESC 2.
  void imageColumns(const QImage& picture);
  // GS ( k: module size 6, error correction L, the data stored (its length
  // + 3 in pL and pH), the symbol printed. False (and nothing written) for
  // empty data or data too long for one store command.
  [[nodiscard]] bool qrcode(const QByteArray& data);

  // A generator with this one's style memory and code table and no bytes,
  // so a part that may be left out is built aside; adopt() appends it and
  // takes over its memory.
  EscPos branch() const;
  void adopt(EscPos&& part);

  const QByteArray& bytes() const { return bytes_; }
  QByteArray take() { return std::move(bytes_); }

 private:
  void sendStyle(const PosStyles& style);
  void put(std::initializer_list<char> bytes) {
    bytes_.append(bytes.begin(), qsizetype(bytes.size()));
  }

  PosCodeTables profile_;
  QByteArray bytes_;
  PosStyles sent_{};
  std::optional<int> codeTable_;
};

}  // namespace zunaro
