#include <QCoreApplication>

// Stand-in for the maker's server. It answers nothing yet; the services that
// need it add their endpoints.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return 0;
}
