#pragma once

namespace standin {

class StandinServer;

// The help pages' questions (seed "faqs": faqs/list with `keyword`, faqs/,
// faqs/{id}) and the published versions (seed "versions": versions/list,
// versions/, versions/{id} PUT and DELETE), whose writes only the maker's
// staff (`admin_app`) may make.
void addSupportRoutes(StandinServer& server);

}  // namespace standin
