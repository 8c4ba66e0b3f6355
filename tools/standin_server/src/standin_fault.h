#pragma once

#include <QByteArray>
#include <QJsonValue>

namespace standin {

// A failure the stand-in plays instead of (or before) a route's own answer,
// so tests can drive the client through what a real network does.
struct StandinFault {
  enum class Kind {
    Error,     // answer `status` with `body` (any content type)
    Hang,      // read the request and never answer
    Delay,     // answer normally after `delayMs`
    Drop,      // close the connection without answering
    Truncate,  // send the headers and half of the announced body, then close
    // Let the route do its work, then close without a reply byte: the lost
    // reply of a request that went through. Qt sends such a request once
    // more by itself on a kept-alive connection, unless (as the client's
    // changing requests) its body cannot be rewound.
    ApplyDrop,
    // Answer 200 with a generated body of `length` bytes, written as the
    // connection drains and never held whole (see stream()).
    Stream,
  };

  Kind kind{Kind::Error};
  int status{500};
  QByteArray body;
  QByteArray contentType{"application/json"};
  int delayMs{0};
  int times{-1};   // how many requests it applies to; -1: until cleared
  int passing{0};  // how many matching requests go through untouched first
  // Stream: the body's length, its first and last bytes (filler between),
  // chunked instead of announced, and where to close the connection (-1:
  // after the whole body).
  qint64 length{0};
  QByteArray start;
  QByteArray end;
  bool chunked{false};
  qint64 cutAt{-1};
  // Stream: what the body between `start` and `end` repeats ("x" when empty).
  QByteArray filler;
  // Error: sent as the reply's Content-Encoding when not empty.
  QByteArray contentEncoding;

  static StandinFault error(int status, const QJsonValue& body);
  static StandinFault error(int status, QByteArray body, QByteArray contentType);
  static StandinFault hang();
  static StandinFault delay(int ms);
  static StandinFault drop();
  static StandinFault truncate();
  static StandinFault applyThenDrop();
  // A reply of any size made on the fly: `start`, then "x" up to
  // `length - end.size()` bytes, then `end`; with Content-Length, or
  // chunked with no length announced. The route does not run.
  static StandinFault stream(qint64 length, bool chunked, QByteArray start = {},
                             QByteArray end = {});
  // The same, closing the connection after `bytes` of the body.
  StandinFault cutAfter(qint64 bytes) const;
  // The same with the body between start and end made of `pattern` repeated
  // ("{}," makes a list of empty objects).
  StandinFault filledWith(QByteArray pattern) const;
  // A 200 whose body is `body` compressed as gzip, sent whole with its
  // length, whatever encodings the request accepts; with `keep` >= 0 only
  // the first `keep` bytes of the compressed stream are sent (as if they
  // were all of it), so the body cannot be inflated to its end.
  static StandinFault gzipped(const QByteArray& body, qint64 keep = -1,
                              QByteArray contentType = "application/octet-stream");

  // A one-shot override: applies to the next matching request only.
  StandinFault once() const;
  StandinFault repeat(int count) const;
  // Lets the next `count` matching requests through untouched first.
  StandinFault after(int count) const;
};

}  // namespace standin
