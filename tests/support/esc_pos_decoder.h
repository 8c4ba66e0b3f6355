#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace testing_support {

// What a receipt printer makes of a byte stream, read from the ESC/POS
// command tables (not from our builder): text lines in CP1252 and the
// commands between them. A byte below 0x20 that is not LF, NUL or the start
// of a known command is an error, so a data text that smuggled a command
// shows up here.
struct EscPosEvent {
  enum class Kind {
    line,         // text up to LF (text)
    padding,      // a run of NUL bytes (value: how many)
    init,         // ESC @
    codeTable,    // ESC t n
    align,        // ESC a n
    bold,         // ESC E n
    font,         // ESC M n
    size,         // GS ! n
    position,     // ESC $ nL nH (value: the position)
    cancelKanji,  // FS .
    feed,         // ESC d n
    cut,          // GS V m (value: m)
    lineSpacing,  // ESC 3 n (value n) or ESC 2 (value -1)
    qrCode,       // GS ( k: one event per function (value: fn, data: its bytes)
    rasterImage,  // GS v 0 (value: bytes per row, data: the rows)
    columnImage,  // ESC * m (value: dots, data: the columns)
  };
  Kind kind{Kind::line};
  int value{};
  QString text;
  QByteArray data;
  // The style in force when a line was printed.
  int alignment{};
  bool bolded{};
  int sizeByte{};
};

struct DecodedEscPos {
  std::vector<EscPosEvent> events;
  QString error;  // empty: every byte was understood

  bool ok() const { return error.isEmpty(); }
  // The text lines, in order.
  QStringList lines() const;
  // Events of one kind.
  std::vector<EscPosEvent> of(EscPosEvent::Kind kind) const;
  // One line per event, as a person reads it ("[bold 1]", "TOTAL...").
  QString describe() const;
};

DecodedEscPos decodeEscPos(const QByteArray& bytes);

}  // namespace testing_support
