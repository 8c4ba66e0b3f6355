// Environment variables and the registry as the host reads them.
#include <optional>
#include <string>

#include "check.h"
#include "helpers.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

// The quotes belong to the value, as it is inserted unchanged into the reg command line.
const wchar_t* kPersonalize =
    L"\"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\"";

// True only if reg started, ended within 30 seconds and exited with 0. Callers pass /f, since
// without it reg may ask for confirmation and wait for an answer.
bool Reg(const std::wstring& arguments) {
  const wintest::ProcessResult run = wintest::RunProcess(L"reg " + arguments, 30000);
  return run.started && !run.timedOut && run.exitCode == 0;
}

// Deletes the value when the test ends, also when an exception leaves it, so no later test sees
// the last row's setting.
struct ThemeValueCleanup {
  ~ThemeValueCleanup() {
    Reg(L"delete " + std::wstring(kPersonalize) + L" /v AppsUseLightTheme /f");
  }
};

// Gives the three states distinct words, so a failed row shows "unset" apart from "light".
std::string Show(const std::optional<bool>& value) {
  return value ? (*value ? "dark" : "light") : "unset";
}

WIN_TEST(AppTheme_ReadFromAppsUseLightThemeAsSetWithRegAdd) {
  ThemeValueCleanup cleanup;
  struct Case {
    const char* name;
    std::wstring command;  // what reg does before the read
    std::string expected;
  };
  // Shared by the delete and add commands: key first, then the value name.
  const std::wstring value = std::wstring(kPersonalize) + L" /v AppsUseLightTheme";
  // The rows run in this order on one registry value. Each add overwrites what the row before
  // left, including its type, so the REG_SZ row replaces a DWORD of 2.
  const Case cases[] = {
      {"absent", L"delete " + value + L" /f", "unset"},
      {"0 is dark", L"add " + value + L" /t REG_DWORD /d 0 /f", "dark"},
      {"1 is light", L"add " + value + L" /t REG_DWORD /d 1 /f", "light"},
      {"any other number is light", L"add " + value + L" /t REG_DWORD /d 2 /f", "light"},
      {"not a DWORD leaves the title bar alone", L"add " + value + L" /t REG_SZ /d 0 /f", "unset"},
  };
  for (const Case& c : cases) {
    const bool ran = Reg(c.command);
    // Deleting a value that is not there fails; that is the absent case anyway.
    if (std::string(c.name) != "absent") CHECK_EQ_ROW(c.name, ran, true);
    // Read in this process after reg has exited, so the answer has to come from the registry as
    // another program wrote it.
    CHECK_EQ_ROW(c.name, Show(platform::UserPrefersDarkAppTheme()), c.expected);
  }
}

WIN_TEST(Environment_ValuesAsUtf8AndUnsetAsEmpty) {
  {
    // The wide text holds á as one unit, U+00E1, and the expected string holds it as the two bytes
    // C3 A1. The inner scope removes the variable again before the next check.
    wintest::ScopedEnv set(L"ZUNARO_TEST_VALUE", std::wstring(L"C:\\Usu\u00e1rios\\Jo\u00e3o"));
    CHECK_EQ(platform::GetEnv("ZUNARO_TEST_VALUE"),
             std::string("C:\\Usu\xc3\xa1rios\\Jo\xc3\xa3o"));
  }
  CHECK_EQ(platform::GetEnv("ZUNARO_TEST_VALUE"), std::string());
  {
    // Set but empty must read the same as not set at all, which the check above covers.
    wintest::ScopedEnv set(L"ZUNARO_TEST_VALUE", std::wstring());
    CHECK_EQ(platform::GetEnv("ZUNARO_TEST_VALUE"), std::string());
  }
}

WIN_TEST(Folders_FromTheWindowsVariablesAndTheExecutable) {
  // The ç in this path also shows that the folder is converted to UTF-8. All three variables get
  // their former values back at the end of the test.
  wintest::ScopedEnv local(L"LOCALAPPDATA", std::wstring(L"C:\\local\u00e7"));
  wintest::ScopedEnv roaming(L"APPDATA", std::wstring(L"C:\\roaming"));
  wintest::ScopedEnv common(L"PROGRAMDATA", std::wstring(L"C:\\common"));
  CHECK_EQ(platform::LocalAppDataFolder(), std::string("C:\\local\xc3\xa7"));
  CHECK_EQ(platform::AppDataFolder(), std::string("C:\\roaming"));
  CHECK_EQ(platform::ProgramDataFolder(), std::string("C:\\common"));
  // Compared as wide strings, so a program folder with non-ASCII letters does not depend on the
  // code page.
  const std::filesystem::path folder = wintest::ProgramFolder();
  CHECK(platform::Utf8ToWide(platform::ExecutableFolder()) == folder.wstring());
}

}  // namespace
