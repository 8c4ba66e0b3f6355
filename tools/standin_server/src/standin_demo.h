#pragma once

#include <QString>

namespace standin {

class StandinServer;

// What the demo run adds to the seed, beyond the company's own data.
struct DemoSeedOptions {
  // Port of a fake network printer on 127.0.0.1, put first in the company's
  // printers; empty for none.
  QString printerPort;
  // `scale` more clients, products and employees (0: none).
  int scale{0};
};

// The demo restaurant as the demo run serves it: its last days of closed
// orders, the open tables and counter orders of every shape, the debtors,
// the clients its orders name, the till open since this morning and the
// whole product switched on. Call before listening; the start-up benchmark
// serves the same data, so its board is the demo's.
void seedDemo(StandinServer& server, const DemoSeedOptions& options = {});

// Once listening: the company's logo, served by the stand-in at its own
// origin, heads its receipts.
void brandDemoCompany(StandinServer& server);

}  // namespace standin
