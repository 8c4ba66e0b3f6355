/*
 * Converts a printer between its JSON map and the record, using the same keys in both directions.
 * Reading also repairs two settings, the company name's font size and the chunk size, so later
 * code gets a filled text and a chunk size of at least 1. Writing applies no such repair and puts
 * out the fields as they stand.
 */
#include "models/printer.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

Printer Printer::fromMap(const Json& map) {
  MapFields at(map);
  Printer p;
  p.id = Convert::toIntOrZero(at("id"));
  p.printerName = Convert::toStringOrEmpty(at("printer_name"));
  p.printerCustomName = Convert::toStringOrNull(at("printer_custom_name"));
  p.printerAddress = Convert::toStringOrEmpty(at("printer_address"));
  p.printerPort = Convert::toStringOrEmpty(at("printer_port"));
  p.printerType = Convert::toStringOrEmpty(at("printer_type"));
  p.printerSize = Convert::toStringOrEmpty(at("printer_size"));
  p.companyId = Convert::toIntOrZero(at("company_id"));
  p.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  p.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  p.deletedAt = Convert::toDateTimeOrNull(at("deleted_at"));
  p.platform = Convert::toStringOrEmpty(at("platform"));
  p.printerFontSize = Convert::toStringOrEmpty(at("printer_font_size"));
  p.printerFontSizeKitchen = Convert::toStringOrEmpty(at("printer_font_size_kitchen"));
  p.printerFontSizeCompanyName = Convert::toStringOrEmpty(at("printer_font_size_company_name"));
  // The read above has already overwritten the member's own default, so the fallback has to be
  // applied again here.
  if (p.printerFontSizeCompanyName.isEmpty()) p.printerFontSizeCompanyName = QStringLiteral("big");
  p.printLocale =
      PrintLocaleEnumExtension::fromString(Convert::toStringOrEmpty(at("print_locale")));
  p.chunkSize = Convert::toIntOrZero(at("chunk_size"));
  // Covers a missing figure as well as an unusable one: 0 and -5 both become 128, while 1 is kept.
  if (p.chunkSize < 1) p.chunkSize = kDefaultChunkSize;
  // The second argument is the fallback, which matches the default of a newly made printer.
  p.hasAutoCut = Convert::toBool(at("has_auto_cut"), true);
  return p;
}

Json Printer::toMap() const {
  using namespace record_fields;
  JsonObject m;
  m["id"] = id;
  m["printer_name"] = textJson(printerName);
  m["printer_custom_name"] = textJson(printerCustomName);
  m["printer_address"] = textJson(printerAddress);
  m["printer_port"] = textJson(printerPort);
  m["printer_type"] = textJson(printerType);
  m["printer_size"] = textJson(printerSize);
  m["company_id"] = companyId;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["deleted_at"] = dateJson(deletedAt);
  m["platform"] = textJson(platform);
  m["printer_font_size"] = textJson(printerFontSize);
  m["printer_font_size_kitchen"] = textJson(printerFontSizeKitchen);
  m["printer_font_size_company_name"] = textJson(printerFontSizeCompanyName);
  // An unset sector is written as an explicit null, so the key is present either way.
  m["print_locale"] = printLocale ? jsonString(toWire(*printLocale)) : Json(nullptr);
  m["chunk_size"] = chunkSize;
  m["has_auto_cut"] = hasAutoCut;
  return m;
}

}  // namespace zunaro
