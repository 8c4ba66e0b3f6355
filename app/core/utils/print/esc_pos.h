#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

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
