// Server dates and the tolerant readers: the text as UTF-8 and as UTF-16,
// the same text through Convert, and raw fields through the roll-over.
#include <QString>

#include <cstring>

#include "fuzz_support.h"
#include "models/online_menu_insights.h"
#include "utils/convert.h"
#include "utils/date_utils_app.h"
#include "utils/server_date.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::quietQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zunaro;
  const std::string_view bytes = fuzz_support::bytes(data, size);
  const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));

  const auto fromUtf8 = parseServerDateTime(bytes);
  const auto fromUtf16 = parseServerDateTime(QStringView(text));
  // The grammar is ASCII: both readings agree whenever the bytes are ASCII.
  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) fuzz_support::require(fromUtf8 == fromUtf16, "UTF-8 and UTF-16 readings agree");
  if (fromUtf8) (void)toIso8601String(*fromUtf8);

  const Json asText = jsonString(text);
  (void)Convert::toDateTimeOrNull(asText);
  (void)Convert::toIntOrNull(asText);
  (void)Convert::toDoubleOrNull(asText);
  (void)Convert::toBool(asText);
  (void)Convert::parseInt(text);
  (void)Convert::parseDouble(text);
  if (const auto json = parseJson(bytes)) {
    (void)Convert::toIntOrNull(*json);
    (void)Convert::toDoubleOrNull(*json);
    (void)Convert::toStringOrNull(*json);
    (void)Convert::toDateTimeOrNull(*json);
  }

  (void)DateUtilsApp::convertToUtc(text);
  (void)DateUtilsApp::parseDate(text);
  (void)DateUtilsApp::isValidFullDateTime(text);
  MonthData month;
  month.month = text;
  (void)month.monthDate();

  // Seven raw fields, as a record's arithmetic could hand them over.
  qint64 fields[7] = {};
  std::memcpy(fields, data, std::min(size, sizeof fields));
  (void)localDateTimeRolledOver(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                                fields[6]);
  return 0;
}
