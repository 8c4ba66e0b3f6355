#pragma once

#include <QJsonObject>

namespace standin {

class StandinServer;
class StandinStore;

// The company of an id: the demo company of seed/company.json, or one of
// the rows of seed/companies.json; empty when there is none.
QJsonObject companyOf(const StandinStore& store, qint64 id);
// Stores the company back where companyOf found it; false when it is unknown.
bool storeCompany(StandinStore& store, const QJsonObject& company);

// companies/: registers the signed-in user's first company (multipart:
// `name`, `document`, `country`, `phone`, the four colours, the file `logo`)
// and links the user to it; 422 without a name of 2 characters, for a user
// who has a company already, or for a logo that is no picture. The logo is
// served back under /images/companies/<id>.jpg (and _thumb.jpg). With the
// store value "companies_reply_without_data" true the success has no `data`.
// companies/update/: a partial update of the signed-in user's company from a
// multipart form; a success answers the whole company (without `data` when
// the store value "companies_update_reply_without_data" is true). Latitude
// and longitude are kept as numbers with `coordinates_source` "manual" and
// `coordinates_defined_at`; a `logo` file part is served back as above.
// companies/hours/: adds one interval ({day_of_week 0-6, open_time and
// close_time "HH:mm" or "HH:mm:ss"}, 422 otherwise) and answers it, or the
// company's whole list with "company_hours_reply_list" true;
// companies/hours/<id> (DELETE) removes one, 404 when unknown. The three
// answer 403 to waiters.
// _test/maintenance: {"on": bool, "notice": {...}, "message": "..."} turns
// the 503 maintenance reply on or off for every route but _test/ ones (for
// the demo run; tests may call setFault("*", …) themselves).
void addCompanyRoutes(StandinServer& server);

}  // namespace standin
