/*
 * Turns a company map into a Company and back, and composes the address line and the public links
 * from its members. Reading fills gaps with a zero, an empty text, none, the current time or a
 * default colour, so an incomplete map still gives a complete object. Writing uses the same keys,
 * so the result can be read again. The nested configuration and the business hours go through
 * their own classes in both directions. Address and links are composed at each call and follow
 * later changes to the members.
 */
#include "models/company.h"

#include "models/record_rules.h"
#include "utils/convert.h"
#include "zunaro/online_menu_links.h"

namespace zunaro {
namespace {

// The fallback replaces a missing colour only; a text that is there is not checked to be a colour.
QString colorOr(const Json& value, const QString& fallback) {
  return Convert::toStringOrNull(value).value_or(fallback);
}

}  // namespace

Company Company::fromMap(const Json& map) {
  MapFields at(map);
  Company c;
  c.id = Convert::toIntOrZero(at("id"));
  c.name = Convert::toStringOrEmpty(at("name"));
  c.slug = Convert::toStringOrEmpty(at("slug"));
  c.logo = Convert::toStringOrNull(at("logo"));
  c.logoThumb = Convert::toStringOrNull(at("logo_thumb"));
  c.document = Convert::toStringOrEmpty(at("document"));
  c.phone = Convert::toStringOrNull(at("phone"));
  c.primaryColor = colorOr(at("primary_color"), kDefaultPrimaryColor);
  c.secondaryColor = colorOr(at("secondary_color"), kDefaultSecondaryColor);
  c.tertiaryColor = colorOr(at("tertiary_color"), kDefaultTertiaryColor);
  c.outlineColor = colorOr(at("outline_color"), kDefaultOutlineColor);
  c.usersId = Convert::toIntOrZero(at("users_id"));
  c.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  c.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  c.deletedAt = Convert::toDateTimeOrNull(at("deleted_at"));
  // Without a configuration map the constructor's defaults stay, and these differ from reading an
  // empty map: showBarcodeReaderDashboard stays true here, while Configuration::fromMap would turn
  // it off.
  if (const Json& configuration = at("configuration"); configuration.is_object()) {
    c.configuration = Configuration::fromMap(configuration);
  }
  c.cep = Convert::toStringOrEmpty(at("cep"));
  c.street = Convert::toStringOrEmpty(at("street"));
  c.number = Convert::toStringOrEmpty(at("number"));
  c.neighborhood = Convert::toStringOrEmpty(at("neighborhood"));
  c.city = Convert::toStringOrEmpty(at("city"));
  c.uf = Convert::toStringOrEmpty(at("uf"));
  c.country = Convert::toStringOrEmpty(at("country"));
  // Absent or null: no position; present but not a number: 0.
  if (!at("latitude").is_null()) c.latitude = Convert::toDoubleOrZero(at("latitude"));
  // Each coordinate is tested on its own, so one can be set while the other is none.
  if (!at("longitude").is_null()) c.longitude = Convert::toDoubleOrZero(at("longitude"));
  c.coordinatesSource = Convert::toStringOrNull(at("coordinates_source"));
  c.coordinatesDefinedAt = Convert::toDateTimeOrNull(at("coordinates_defined_at"));
  record::readListInto(c.hours, at("hours"));
  c.hasPaymentMethod = Convert::toBool(at("has_payment_method"));
  c.deliveryMessage = Convert::toStringOrEmpty(at("delivery_message"));
  c.timezone = Convert::toStringOrNull(at("timezone"));
  return c;
}

Json Company::toMap() const {
  using namespace record_fields;
  JsonObject m;
  m["id"] = id;
  m["name"] = textJson(name);
  m["slug"] = textJson(slug);
  m["logo"] = textJson(logo);
  m["logo_thumb"] = textJson(logoThumb);
  m["document"] = textJson(document);
  m["phone"] = textJson(phone);
  m["primary_color"] = textJson(primaryColor);
  m["secondary_color"] = textJson(secondaryColor);
  m["tertiary_color"] = textJson(tertiaryColor);
  m["outline_color"] = textJson(outlineColor);
  m["users_id"] = usersId;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["deleted_at"] = dateJson(deletedAt);
  // Written even when the map that was read had none, so the constructor's defaults become
  // explicit values in the output.
  m["configuration"] = configuration.toMap();
  m["cep"] = textJson(cep);
  m["street"] = textJson(street);
  m["number"] = textJson(number);
  m["neighborhood"] = textJson(neighborhood);
  m["city"] = textJson(city);
  m["uf"] = textJson(uf);
  m["country"] = textJson(country);
  // A missing position must not be written as 0: fromMap would read that back as a real
  // coordinate.
  m["latitude"] = doubleJson(latitude);
  m["longitude"] = doubleJson(longitude);
  m["coordinates_source"] = textJson(coordinatesSource);
  m["coordinates_defined_at"] = dateJson(coordinatesDefinedAt);
  m["hours"] = record::writeList(hours);
  m["has_payment_method"] = hasPaymentMethod;
  m["delivery_message"] = textJson(deliveryMessage);
  m["timezone"] = textJson(timezone);
  return m;
}

// Each separator belongs to the part after it, so an empty part takes its separator along. Street
// "Rua A", number "10", no neighborhood, city "Recife" and uf "PE" give "Rua A, 10 - Recife / PE".
// The country is not included.
QString Company::completeAddress() const {
  QString address = street;
  const std::pair<const QString*, const char*> parts[] = {
      {&number, ", "}, {&neighborhood, " - "}, {&city, " - "}, {&uf, " / "}, {&cep, " - "}};
  for (const auto& [part, separator] : parts) {
    if (part->isEmpty()) continue;
    // With no street, the first part found starts the line without a separator.
    if (!address.isEmpty()) address += QLatin1String(separator);
    address += *part;
  }
  return address;
}

QString Company::menuLink() const {
  return QLatin1String(deployment::kWebAppOrigin) + QStringLiteral("/menu/") + slug;
}

QString Company::delievryLink() const {
  return QLatin1String(deployment::kOnlineMenuOrigin) + QStringLiteral("/menu/") + slug;
}

// Extends delievryLink, so a change to that path moves the table links too: slug "casa" and
// tableRef "12" end in "/menu/casa/12".
QString Company::tableLink(const QString& tableRef) const {
  return delievryLink() + QLatin1Char('/') + tableRef;
}

}  // namespace zunaro
