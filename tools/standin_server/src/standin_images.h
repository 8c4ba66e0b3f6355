#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

class StandinServer;

// Pictures outside the API prefix, as the server's storage hands them out:
//   /images/products/<id>.png, /images/users/<id>.png  a 400 × 400 picture
//   /images/products/<id>_thumb.png (and users)       a 200 × 200 thumbnail
//   /images/company/logo.png                          a 300 × 120 logo
//   /images/broken.png    image/png bytes that are no picture
//   /images/slow.png      a picture answered after 1.5 s
//   /images/page.png      an HTML page (a wrong address)
//   /images/large.png     5 MB answered as image/png
//   /images/huge/<any>.png a 5,600 × 5,600 PNG of about 130 KB
void addImageRoutes(StandinServer& server);

// The bytes /images/huge/ serves (made on first use).
const QByteArray& standinHugePicture();

// The picture a route serves, for tests that compare pixels.
QByteArray standinPicture(const QString& kind, int id, int side);

}  // namespace standin
