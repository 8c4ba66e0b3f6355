#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibrary>

#include "interface/engine_api.h"

namespace {

// The delivered data/app.so: the host finds its entry point, and nothing
// else of the library is left for the dynamic linker to look up at load.
TEST(AppLibrary, ExportsTheEntryPointAndNothingElse) {
  const QString path =
      QFileInfo(QStringLiteral(ZUNARO_HOST_EXE)).absolutePath() + QStringLiteral("/data/app.so");
  QLibrary library(path);
  library.setLoadHints(QLibrary::PreventUnloadHint);
  ASSERT_TRUE(library.load()) << library.errorString().toStdString();
  EXPECT_NE(library.resolve(zunaro::kDefaultEntryPoint), nullptr);
  // A function of the application's own, exported by the library the tests link.
  EXPECT_EQ(library.resolve("_ZN6zunaro8AppFonts7installEv"), nullptr);
}

}  // namespace
