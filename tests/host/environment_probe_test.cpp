// The environment probe: its line formats (shared with the Windows build),
// the Direct3D level logic with a fake device, the guarded steps, and the
// Linux readers on fixture trees.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "platform/environment_probe.h"
#include "startup_log_capture.h"
#include "support/test_support.h"

using testing_support::TempDir;

namespace {

// The expected banner holds the version as plain text and is repeated in two later tests, so a
// change of version has to be made in all three places.
TEST(ProbeFormat, BannerAndWindowsVersion) {
  EXPECT_EQ(platform::ProbeBannerLine(), "--- startup do zunaro_desktop v1.14.8+103 ---");
  EXPECT_EQ(platform::WindowsVersionLine(10, 0, 19045), "SO: Windows 10.0 build 19045");
  EXPECT_EQ(platform::WindowsVersionLine(6, 1, 7601), "SO: Windows 6.1 build 7601");
}

TEST(ProbeFormat, AdapterLines) {
  // An empty vram and a vram of zero are different: the first leaves the field out of the line,
  // the second prints "VRAM 0 MB".
  struct Case {
    const char* name;
    unsigned index;
    std::string description;
    unsigned vendor, device;
    std::optional<std::uint64_t> vram;
    bool software;
    std::string line;
  };
  // Ids are padded to four hexadecimal digits but not cut, so 0x8C prints as 0x008C and 0x12345
  // keeps all five. VRAM is given in bytes and divided by 1048576: 12884901888 becomes 12288, and
  // one byte less than 3 MiB becomes 2.
  const Case cases[] = {
      {"discrete card", 0, "NVIDIA GeForce RTX 3060", 0x10DE, 0x2504, 12884901888ull, false,
       "GPU 0: NVIDIA GeForce RTX 3060 | vendor=0x10DE device=0x2504 | VRAM 12288 MB"},
      {"basic render driver", 1, "Microsoft Basic Render Driver", 0x1414, 0x8C, 0, true,
       "GPU 1: Microsoft Basic Render Driver | vendor=0x1414 device=0x008C | VRAM 0 MB [software]"},
      {"ids printed upper-case", 2, "x", 0xabcd, 0xef, 0, false,
       "GPU 2: x | vendor=0xABCD device=0x00EF | VRAM 0 MB"},
      {"ids wider than four digits", 3, "x", 0x10000, 0x12345, 0, false,
       "GPU 3: x | vendor=0x10000 device=0x12345 | VRAM 0 MB"},
      {"VRAM in whole MiB, rounded down", 0, "x", 1, 2, (3ull << 20) - 1, false,
       "GPU 0: x | vendor=0x0001 device=0x0002 | VRAM 2 MB"},
      {"no VRAM reported", 10, "i915 (0000:00:02.0)", 0x8086, 0x9A49, std::nullopt, false,
       "GPU 10: i915 (0000:00:02.0) | vendor=0x8086 device=0x9A49"},
      {"no VRAM reported, software", 1, "simpledrm", 0, 0, std::nullopt, true,
       "GPU 1: simpledrm | vendor=0x0000 device=0x0000 [software]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::AdapterLine(c.index, c.description, c.vendor, c.device, c.vram, c.software),
              c.line)
        << c.name;
  }
}

TEST(ProbeFormat, FeatureLevelsAndElapsedTime) {
  // The top hexadecimal digit is the major number and the next one the minor, so 0xB100 reads as
  // 11 and 1. 0xC100 lies above the levels asked for in the next test and still has to get a text.
  const std::pair<unsigned, const char*> levels[] = {
      {0xB100, "11_1"}, {0xB000, "11_0"}, {0xA100, "10_1"}, {0xA000, "10_0"},
      {0x9300, "9_3"},  {0x9200, "9_2"},  {0x9100, "9_1"},  {0xC100, "12_1"}};
  for (const auto& [level, text] : levels) EXPECT_EQ(platform::FeatureLevelText(level), text);
  EXPECT_EQ(platform::ElapsedLine(0), "sondagem de ambiente levou 0 ms");
  // The largest 64-bit unsigned value; going through a signed type would print it as -1.
  EXPECT_EQ(platform::ElapsedLine(18446744073709551615ull),
            "sondagem de ambiente levou 18446744073709551615 ms");
}

TEST(Direct3DSupport, LevelsAskedAndLinesLogged) {
  // Highest level first, and the comparison below checks the order as well as the content. The
  // second list is the same without its first entry, 0xB100.
  const std::vector<unsigned> all = {0xB100, 0xB000, 0xA100, 0xA000, 0x9300, 0x9200, 0x9100};
  const std::vector<unsigned> without11_1(all.begin() + 1, all.end());
  const std::string ok = "Direct3D: D3D11 em hardware OK, feature level ";
  const std::string below =
      "Direct3D: AVISO - abaixo de 10_0 o ANGLE cai no degrau 9_3, com conjunto reduzido de "
      "formatos/extensoes GL. E o perfil de maquina em que a tela preta e esperada no Velmora "
      "3.47.";
  const auto unavailable = [](const char* hr) {
    return std::string("Direct3D: D3D11 em hardware indisponivel (hr=") + hr +
           ") -> ANGLE so conseguiria WARP (software)";
  };
  // Result codes are signed 32-bit numbers and both of these have the top bit set, so they are
  // negative once stored. The expected lines show them as eight hexadecimal digits again.
  constexpr auto kInvalidArg = static_cast<std::int32_t>(0x80070057);
  constexpr auto kUnsupported = static_cast<std::int32_t>(0x887A0004);
  // The answers are what the fake device returns call by call, and asked is the list of levels
  // expected in each of those calls.
  struct Case {
    const char* name;
    std::vector<platform::DeviceAttempt> answers;  // one per call
    std::vector<std::vector<unsigned>> asked;
    std::vector<std::string> lines;
  };
  // An invalid-argument answer leads to exactly one more try, without 11_1, because a Direct3D
  // runtime that does not know that level rejects the whole list. Another error, such as
  // 0x887A0004, is reported at once with no second call. The extra warning starts below 10_0:
  // 0xA000 gets one line, 0x9300 gets two.
  const Case cases[] = {
      {"11_1 at once", {{0, 0xB100}}, {all}, {ok + "11_1"}},
      {"11_1 rejected, asked again without it",
       {{kInvalidArg, 0}, {0, 0xB000}},
       {all, without11_1},
       {ok + "11_0"}},
      {"rejected twice",
       {{kInvalidArg, 0}, {kInvalidArg, 0}},
       {all, without11_1},
       {unavailable("0x80070057")}},
      {"no hardware device", {{kUnsupported, 0}}, {all}, {unavailable("0x887A0004")}},
      {"only 9_3", {{0, 0x9300}}, {all}, {ok + "9_3", below}},
      {"10_0 is enough", {{0, 0xA000}}, {all}, {ok + "10_0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<unsigned>> asked;
    // Each call is recorded before it is answered, so the size minus one is the index of the
    // current call. With at(), one call more than the case foresees throws and fails the test
    // instead of reading past the end.
    const auto lines = platform::Direct3DSupportLines([&](const std::vector<unsigned>& levels) {
      asked.push_back(levels);
      return c.answers.at(asked.size() - 1);
    });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(RunGuarded, TellsReturnFromException) {
  EXPECT_TRUE(platform::RunGuarded([] {}));
  EXPECT_FALSE(platform::RunGuarded([] { throw std::runtime_error("falha"); }));
  // An int is not derived from std::exception, so a handler for that type alone would let it
  // through.
  EXPECT_FALSE(platform::RunGuarded([] { throw 42; }));
}

// Fake steps for the whole probe: each logs a line, some then throw.
std::uint64_t g_tick = 0;
// Every reading moves the clock on by 42, so the elapsed time also tells how often it was read:
// 1000 at the start and 1042 at the end give 42 ms, while a further reading in between would give
// 84.
std::uint64_t FakeTicks() {
  const std::uint64_t now = g_tick;
  g_tick += 42;
  return now;
}
void FakeVersion() {
  platform::LogLine("SO: teste");
}
void FakeAdapters() {
  platform::LogLine("GPU 0: teste");
}
// Logs before it throws, so the test can see that a line already written is kept and that the
// warning comes after it.
void FakeAdaptersThatThrow() {
  platform::LogLine("GPU 0: antes da falha");
  throw std::runtime_error("adaptador");
}
void FakeSupport() {
  platform::LogLine("suporte: teste");
}
// Throws without logging anything, so the warning is the only trace this step leaves.
void FakeSupportThatThrows() {
  throw std::bad_alloc();
}

TEST(RunEnvironmentProbe, StepsInOrderEndingWithTheElapsedTime) {
  const std::string banner = "--- startup do zunaro_desktop v1.14.8+103 ---";
  const std::string gpuWarning = "AVISO: sondagem de GPU lancou excecao - ignorada";
  const std::string supportWarning = "AVISO: sondagem de render node lancou excecao - ignorada";
  const std::string elapsed = "sondagem de ambiente levou 42 ms";
  struct Case {
    const char* name;
    platform::ProbeStep adapters;
    platform::ProbeStep support;
    std::vector<std::string> lines;
  };
  // A warning takes its place at the point where the step failed, and each of the two GPU steps is
  // guarded by itself: when both throw there are two warnings, and the elapsed time still closes
  // the log.
  const Case cases[] = {
      {"every step returns",
       FakeAdapters,
       FakeSupport,
       {banner, "SO: teste", "GPU 0: teste", "suporte: teste", elapsed}},
      {"adapters throw after a line; the next step still runs",
       FakeAdaptersThatThrow,
       FakeSupport,
       {banner, "SO: teste", "GPU 0: antes da falha", gpuWarning, "suporte: teste", elapsed}},
      {"support step throws",
       FakeAdapters,
       FakeSupportThatThrows,
       {banner, "SO: teste", "GPU 0: teste", supportWarning, elapsed}},
      {"both throw",
       FakeAdaptersThatThrow,
       FakeSupportThatThrows,
       {banner, "SO: teste", "GPU 0: antes da falha", gpuWarning, supportWarning, elapsed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so its messages hold the lines of this run alone.
    StartupLogCapture log;
    // The clock runs on across cases, and setting it back lets each of them start from the same
    // reading.
    g_tick = 1000;
    platform::ProbeSteps steps;
    steps.logSystemVersion = FakeVersion;
    steps.logGraphicsAdapters = c.adapters;
    steps.logGraphicsSupport = c.support;
    steps.tickMilliseconds = FakeTicks;
    platform::RunEnvironmentProbe(steps);
    EXPECT_EQ(log.messages(), c.lines);
  }
}

// Fixture trees standing for / of a Linux machine.
class Tree {
 public:
  // The readers take this path in place of "/", so the paths given to the methods below are
  // relative and written without a leading slash.
  std::string root() const { return dir_.str(); }
  void file(const QString& relative, const QByteArray& content) const {
    dir_.write(relative, content);
  }
  // Missing parent folders are made as well, so one call with "sys/class/drm" builds the whole
  // path.
  void folder(const QString& relative) const { QDir().mkpath(dir_.filePath(relative)); }
  // The parent folder has to exist before the link can be created. The target need not exist, so a
  // link may point to a place the tree does not contain.
  void link(const QString& relative, const QString& target) const {
    folder(QFileInfo(dir_.filePath(relative)).path());
    std::filesystem::create_symlink(target.toStdString(), dir_.filePath(relative).toStdString());
  }

 private:
  TempDir dir_;
};

TEST(LinuxProbe, OsReleaseName) {
  struct Case {
    const char* name;
    const char* file;
    QByteArray content;
    std::string expected;
  };
  // PRETTY_NAME wins over NAME when both are there; without it, NAME and VERSION_ID are joined by
  // a space. The key has to match from the start of the line, so XPRETTY_NAME yields nothing. In
  // the escaped case the file holds a backslash before each inner quote, and the reader drops it.
  // A missing file gives an empty name and not an error.
  const Case cases[] = {
      {"double-quoted PRETTY_NAME", "etc/os-release",
       "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"single quotes", "etc/os-release", "PRETTY_NAME='Fedora Linux 40'\n", "Fedora Linux 40"},
      {"unquoted", "etc/os-release", "PRETTY_NAME=Alpine\n", "Alpine"},
      {"escaped quote", "etc/os-release", "PRETTY_NAME=\"Zunaro \\\"OS\\\" 1\"\n",
       "Zunaro \"OS\" 1"},
      {"NAME and VERSION_ID without PRETTY_NAME", "etc/os-release", "NAME=Arch\nVERSION_ID=2024\n",
       "Arch 2024"},
      {"only the vendor copy", "usr/lib/os-release", "PRETTY_NAME=\"Ubuntu 24.04 LTS\"\n",
       "Ubuntu 24.04 LTS"},
      {"a key that only ends like it", "etc/os-release", "XPRETTY_NAME=nao\n", ""},
      {"no file", "etc/other", "PRETTY_NAME=x\n", ""},
  };
  for (const Case& c : cases) {
    // A tree of its own for each case, otherwise the etc/os-release of an earlier one would answer
    // where only the vendor copy is meant to exist.
    Tree tree;
    tree.file(c.file, c.content);
    EXPECT_EQ(platform::ReadOsReleaseName(tree.root()), c.expected) << c.name;
  }
}

TEST(LinuxProbe, VersionLine) {
  // The separator appears only when there is a text on both sides of it, and with nothing known
  // the line is empty instead of a bare "SO: ". A line break inside the name turns into a question
  // mark, so one entry cannot spread over two lines of the log.
  EXPECT_EQ(platform::LinuxVersionLine("Debian GNU/Linux 12 (bookworm)", "Linux", "6.1.0-18-amd64",
                                       "x86_64"),
            "SO: Debian GNU/Linux 12 (bookworm) | Linux 6.1.0-18-amd64 x86_64");
  EXPECT_EQ(platform::LinuxVersionLine("", "Linux", "6.1.0", "aarch64"), "SO: Linux 6.1.0 aarch64");
  EXPECT_EQ(platform::LinuxVersionLine("Debian", "", "", ""), "SO: Debian");
  EXPECT_EQ(platform::LinuxVersionLine("", "", "", ""), "");
  EXPECT_EQ(platform::LinuxVersionLine("Evil\nline", "Linux", "6", "x"),
            "SO: Evil?line | Linux 6 x");

  Tree tree;
  tree.file("etc/os-release", "PRETTY_NAME=\"Teste OS 1\"\n");
  const auto lines = platform::LinuxVersionLines(tree.root());
  ASSERT_EQ(lines.size(), 1u);
  // The kernel part comes from the machine running the test, so only the start is compared.
  // Calling rfind with position 0 looks at the beginning alone and returns 0 on a match.
  EXPECT_EQ(lines[0].rfind("SO: Teste OS 1 | Linux ", 0), 0u) << lines[0];
}

TEST(LinuxProbe, DrmAdaptersFromSysfs) {
  Tree tree;
  const QString drm = "sys/class/drm/";
  // An Intel integrated adapter: ids, driver and slot from uevent, no VRAM figure.
  tree.file(drm + "card0/device/vendor", "0x8086\n");
  tree.file(drm + "card0/device/device", "0x9a49\n");
  tree.file(drm + "card0/device/uevent",
            "DRIVER=i915\nPCI_CLASS=30000\nPCI_SLOT_NAME=0000:00:02.0\n");
  tree.folder(drm + "card0-eDP-1");  // a connector, not an adapter
  // An AMD card reporting its VRAM.
  tree.file(drm + "card1/device/vendor", "0x1002\n");
  tree.file(drm + "card1/device/device", "0x73bf\n");
  tree.file(drm + "card1/device/uevent", "DRIVER=amdgpu\nPCI_SLOT_NAME=0000:03:00.0\n");
  // The figure is in bytes: 17163091968 / 1048576 = 16368, the number of megabytes expected below.
  tree.file(drm + "card1/device/mem_info_vram_total", "17163091968\n");
  // A firmware framebuffer: no ids, software.
  tree.file(drm + "card2/device/uevent", "DRIVER=simpledrm\n");
  // A card without its device folder is skipped; the others keep their numbers.
  tree.folder(drm + "card3");
  // Driver known only from the symlink; numbered 10, so it comes after 2.
  tree.file(drm + "card10/device/vendor", "0x10de");
  // These two ids have no line break at the end, unlike those of the other cards, and have to be
  // read just the same.
  tree.file(drm + "card10/device/device", "0x1f82");
  // The target does not exist inside the tree, so the driver name has to come from the last part
  // of the link's path, not from opening what it points to.
  tree.link(drm + "card10/device/driver", "../../../bus/pci/drivers/nouveau");
  // The render node folder and the version file also live in this directory and must not be
  // counted as adapters.
  tree.folder(drm + "renderD128");
  tree.file(drm + "version", "drm 1.1.0 20060810\n");

  // The number printed is the one in the folder name and not a running count: card3 is skipped and
  // card10 stays 10. The order is numeric, since sorting the names as text would put card10 before
  // card2.
  EXPECT_EQ(platform::DrmAdapterLines(tree.root()),
            (std::vector<std::string>{
                "GPU 0: i915 (0000:00:02.0) | vendor=0x8086 device=0x9A49",
                "GPU 1: amdgpu (0000:03:00.0) | vendor=0x1002 device=0x73BF | VRAM 16368 MB",
                "GPU 2: simpledrm | vendor=0x0000 device=0x0000 [software]",
                "GPU 10: nouveau | vendor=0x10DE device=0x1F82",
            }));
}

TEST(LinuxProbe, DrmWithoutAdapters) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;
    std::string line;
  };
  // A missing directory and one without usable adapters are told apart by different lines. A
  // connector and a card without its device folder count for nothing, so the last case reads the
  // same as the empty one.
  const Case cases[] = {
      {"no /sys/class/drm",
       {"sys/class"},
       "GPU: /sys/class/drm ausente - adaptadores nao listados"},
      {"empty folder", {"sys/class/drm"}, "GPU: nenhum adaptador em /sys/class/drm"},
      {"only connectors and cards without device",
       {"sys/class/drm/card0-HDMI-A-1", "sys/class/drm/card0"},
       "GPU: nenhum adaptador em /sys/class/drm"},
  };
  for (const Case& c : cases) {
    Tree tree;
    for (const char* folder : c.folders) tree.folder(folder);
    EXPECT_EQ(platform::DrmAdapterLines(tree.root()), std::vector<std::string>{c.line}) << c.name;
  }
}

TEST(LinuxProbe, RenderNodes) {
  const std::string none =
      "Render node: nenhum em /dev/dri -> so renderizacao em software (llvmpipe)";
  struct Case {
    const char* name;
    std::vector<const char*> files;
    std::vector<const char*> folders;
    std::string line;
  };
  // A folder named like a render node serves as one that cannot be opened: opening a directory for
  // writing fails with EISDIR whatever the user's rights, so the error number is predictable. In
  // the last case renderD130 is created first, yet renderD128 is named, so the nodes are tried in
  // sorted order. The paths in the lines leave out the root of the tree.
  const Case cases[] = {
      {"no /dev/dri", {}, {"dev"}, none},
      {"only a primary node", {"dev/dri/card0"}, {}, none},
      {"a render node that opens",
       {"dev/dri/card0", "dev/dri/renderD128"},
       {},
       "Render node: /dev/dri/renderD128 acessivel -> aceleracao em hardware disponivel"},
      {"the first that opens wins",
       {"dev/dri/renderD129"},
       {"dev/dri/renderD128"},
       "Render node: /dev/dri/renderD129 acessivel -> aceleracao em hardware disponivel"},
      {"none opens: the first failure is shown",
       {},
       {"dev/dri/renderD130", "dev/dri/renderD128"},
       "Render node: /dev/dri/renderD128 inacessivel (erro " + std::to_string(EISDIR) +
           ") -> so renderizacao em software (llvmpipe)"},
  };
  for (const Case& c : cases) {
    Tree tree;
    // An empty regular file is enough to stand for a node that opens, as the outcome depends on
    // opening it and not on its content.
    for (const char* file : c.files) tree.file(file, "");
    for (const char* folder : c.folders) tree.folder(folder);
    EXPECT_EQ(platform::RenderNodeLines(tree.root()), std::vector<std::string>{c.line}) << c.name;
  }
}

TEST(RunEnvironmentProbe, RealMachineLogsBannerFirstAndElapsedLast) {
  StartupLogCapture log;
  platform::RunEnvironmentProbe();
  const std::vector<std::string> lines = log.messages();
  // Stops the test when there are too few lines, because the code below reads by index: with four
  // lines, lines[2] and the last but one both exist.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "--- startup do zunaro_desktop v1.14.8+103 ---");
  EXPECT_EQ(lines[1].rfind("SO: ", 0), 0u);
  EXPECT_EQ(lines.back().rfind("sondagem de ambiente levou ", 0), 0u);
  EXPECT_EQ(lines.back().substr(lines.back().size() - 3), " ms");
  // This machine's answer, whatever it is, comes from the real folders.
  EXPECT_EQ(lines[lines.size() - 2].rfind("Render node: ", 0), 0u);
  const bool haveDrm = std::filesystem::is_directory("/sys/class/drm");
  // Only the answer for a missing directory is a fixed text. Where the directory exists the
  // adapter lines depend on the machine and are left unchecked.
  if (!haveDrm) {
    EXPECT_EQ(lines[2], "GPU: /sys/class/drm ausente - adaptadores nao listados");
  }
}

}  // namespace
