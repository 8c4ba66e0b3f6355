/*
 * Makes an identifier from sixteen random bytes, with the version and variant bits then fixed.
 */
#include "utils/uuid_generator.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QUuid>

namespace zunaro {

QString UuidGenerator::v4() {
  QByteArray bytes(16, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
  // The high half becomes version 4: 0xA7 turns into 0x47.
  bytes[6] = static_cast<char>((static_cast<quint8>(bytes[6]) & 0x0F) | 0x40);
  bytes[8] = static_cast<char>((static_cast<quint8>(bytes[8]) & 0x3F) | 0x80);
  return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
}

}  // namespace zunaro
