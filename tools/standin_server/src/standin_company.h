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

// companies/update/: a partial update of the signed-in user's company from a
// multipart form; a success answers the whole company.
// _test/maintenance: {"on": bool, "notice": {...}, "message": "..."} turns
// the 503 maintenance reply on or off for every route but _test/ ones (for
// the demo run; tests may call setFault("*", …) themselves).
void addCompanyRoutes(StandinServer& server);

}  // namespace standin
