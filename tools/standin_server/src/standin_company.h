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
// multipart form; a success answers the whole company.
// _test/maintenance: {"on": bool, "notice": {...}, "message": "..."} turns
// the 503 maintenance reply on or off for every route but _test/ ones (for
// the demo run; tests may call setFault("*", …) themselves).
void addCompanyRoutes(StandinServer& server);

}  // namespace standin
