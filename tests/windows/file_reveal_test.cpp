// Showing a saved file in Explorer: one argument, never a shell string.
#include <string>
#include <vector>

#include "check.h"
#include "platform/file_reveal.h"

namespace {

WIN_TEST(FileRevealCommand_ExplorerWithSelectAndThePath) {
  const platform::RevealCommand command =
      platform::FileRevealCommand("C:\\Users\\Caixa\\Downloads\\clientes 01_02.xlsx");
  CHECK_EQ(command.program, std::string("explorer"));
  REQUIRE(command.arguments.size() == 1u);
  CHECK_EQ(command.arguments[0],
           std::string("/select,C:\\Users\\Caixa\\Downloads\\clientes 01_02.xlsx"));
}

}  // namespace
