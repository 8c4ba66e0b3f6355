// The executable's resources as Windows reads them: version, icon, manifest.
#include <windows.h>

#include <string>
#include <vector>

#include "check.h"
#include "helpers.h"
#include "platform/text.h"

namespace {

// The resources are read from this program beside the tests, not from the test program itself.
std::wstring StartupProgram() {
  return (wintest::ProgramFolder() / L"win_smoke.exe").wstring();
}

WIN_TEST(Resources_VersionInformation) {
  const std::wstring file = StartupProgram();
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
  REQUIRE(size > 0);
  // The pointers that VerQueryValueW returns below point into this block, so it must stay alive
  // and unchanged until the last check.
  std::vector<char> block(size);
  REQUIRE(::GetFileVersionInfoW(file.c_str(), 0, size, block.data()) != 0);

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  REQUIRE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) != 0);
  CHECK_EQ(fixed->dwFileVersionMS, static_cast<DWORD>((1u << 16) | 14u));
  CHECK_EQ(fixed->dwFileVersionLS, static_cast<DWORD>((8u << 16) | 103u));
  CHECK_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  CHECK_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

  // Layout of one entry in the Translation value: two WORDs, language first.
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translation = nullptr;
  REQUIRE(::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                           reinterpret_cast<void**>(&translation), &length) != 0);
  CHECK_EQ(translation->language, static_cast<WORD>(0x0409));
  CHECK_EQ(translation->codePage, static_cast<WORD>(1252));

  // Looks up one string by name. A missing one comes back as "<missing>", so its row fails with a
  // readable message and the other rows still run.
  auto text = [&](const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT chars = 0;
    // The folder name is the translation pair checked above in hexadecimal: language 0409, then
    // code page 1252, which is 04e4.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (::VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &chars) ==
        0) {
      return std::string("<missing>");
    }
    return platform::WideToUtf8(value);
  };
  struct Case {
    const wchar_t* name;
    std::string expected;
  };
  const Case cases[] = {
      {L"FileVersion", "1.14.8+103"},
      {L"ProductVersion", "1.14.8+103"},
      {L"FileDescription", "Zunaro Desktop - Sistema de Gest\xc3\xa3o de Restaurantes"},
      {L"ProductName", "Zunaro Desktop"},
      {L"InternalName", "zunaro_desktop"},
      {L"OriginalFilename", "zunaro_desktop.exe"},
      {L"CompanyName", "Zunaro"},
      {L"LegalTrademarks", "Zunaro"},
  };
  for (const Case& c : cases) {
    CHECK_EQ_ROW(platform::WideToUtf8(c.name), text(c.name), c.expected);
  }
  const std::string comments = text(L"Comments");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // text after the prefix is left open.
  CHECK(comments.rfind(
            "Sistema profissional de gest\xc3\xa3o para restaurantes, bares e lanchonetes. ", 0) ==
        0);
}

WIN_TEST(Resources_IconAndManifest) {
  // Loaded as data, the program's code does not run and only its resources can be reached.
  HMODULE module = ::LoadLibraryExW(StartupProgram().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  REQUIRE(module != nullptr);
  CHECK(::FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON) != nullptr);

  // Resource id 1 is where Windows looks for the manifest of an executable.
  HRSRC manifest = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  REQUIRE(manifest != nullptr);
  // The resource has no terminating null, so its length comes from SizeofResource. The string is a
  // copy, while data is valid only until FreeLibrary.
  const char* data = static_cast<const char*>(::LockResource(::LoadResource(module, manifest)));
  const std::string xml(data, ::SizeofResource(module, manifest));
  // The angle brackets make this match the element's complete content, not a longer value that
  // contains the word.
  CHECK(xml.find(">PerMonitorV2<") != std::string::npos);
  CHECK(xml.find("level=\"asInvoker\" uiAccess=\"false\"") != std::string::npos);
  CHECK(xml.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);
  ::FreeLibrary(module);
}

}  // namespace
