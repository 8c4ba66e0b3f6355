// The renderer choice file: decoding, normalisation, where it is looked for
// and what the start-up log says about each place.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/renderer_choice.h"
#include "startup_log_capture.h"
#include "support/test_support.h"

using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

// Byte strings with NULs in them.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the terminating NUL of the literal, so N - 1 keeps only the written bytes:
  // Bytes("A\0") has two. Building the string from a plain pointer would stop at the first NUL.
  return std::string(text, N - 1);
}

// A complete byte order mark decides the encoding. Without one, a NUL as second byte after a first
// byte other than NUL means UTF-16 LE, and everything else passes through as bytes. In UTF-16 a
// left-over last byte is dropped, so "s\0k" gives "s", text ends at a NUL, and an unpaired
// surrogate empties the whole result while the encoding name is kept.
TEST(DecodeRendererText, EveryEncodingAndItsEdges) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    std::string encoding;
  };
  const Case cases[] = {
      {"empty file", "", "", "UTF-8/ANSI"},
      {"one byte", "s", "s", "UTF-8/ANSI"},
      {"one byte that starts a BOM", "\xFF", "\xFF", "UTF-8/ANSI"},
      {"plain text with CR LF", "skia\r\n", "skia\r\n", "UTF-8/ANSI"},
      {"UTF-8 without BOM", "\xC3\xA7\xC3\xA3o", "\xC3\xA7\xC3\xA3o", "UTF-8/ANSI"},
      {"ANSI accented byte", "caf\xE9", "caf\xE9", "UTF-8/ANSI"},
      {"first byte NUL stays bytes", Bytes("\0s\0k"), Bytes("\0s\0k"), "UTF-8/ANSI"},
      {"two bytes of a UTF-8 BOM", "\xEF\xBB", "\xEF\xBB", "UTF-8/ANSI"},
      {"UTF-8 BOM", "\xEF\xBB\xBFSkia", "Skia", "UTF-8 (BOM)"},
      {"UTF-8 BOM alone", "\xEF\xBB\xBF", "", "UTF-8 (BOM)"},
      {"UTF-16 LE BOM", Bytes("\xFF\xFEs\0k\0i\0a\0"), "skia", "UTF-16 LE (BOM)"},
      {"UTF-16 LE BOM alone", "\xFF\xFE", "", "UTF-16 LE (BOM)"},
      {"UTF-16 LE BOM, odd byte count", Bytes("\xFF\xFEs\0k"), "s", "UTF-16 LE (BOM)"},
      {"UTF-16 LE BOM, accented", Bytes("\xFF\xFE\xE3\0"), "\xC3\xA3", "UTF-16 LE (BOM)"},
      {"UTF-16 LE BOM, surrogate pair", Bytes("\xFF\xFE\x3D\xD8\x00\xDE"), "\xF0\x9F\x98\x80",
       "UTF-16 LE (BOM)"},
      {"UTF-16 LE BOM, stops at NUL", Bytes("\xFF\xFEs\0\0\0k\0"), "s", "UTF-16 LE (BOM)"},
      {"UTF-16 LE BOM, unpaired high surrogate", Bytes("\xFF\xFEs\0\0\xD8"), "", "UTF-16 LE (BOM)"},
      {"UTF-16 LE BOM, lone low surrogate", Bytes("\xFF\xFE\0\xDCs\0"), "", "UTF-16 LE (BOM)"},
      {"UTF-16 BE BOM", Bytes("\xFE\xFF\0s\0k\0i\0a"), "skia", "UTF-16 BE (BOM)"},
      {"UTF-16 BE BOM, odd byte count", Bytes("\xFE\xFF\0s\0"), "s", "UTF-16 BE (BOM)"},
      {"UTF-16 BE BOM, accented", Bytes("\xFE\xFF\0\xE3"), "\xC3\xA3", "UTF-16 BE (BOM)"},
      {"UTF-16 BE BOM, unpaired surrogate", Bytes("\xFE\xFF\xD8\0\0s"), "", "UTF-16 BE (BOM)"},
      {"UTF-16 LE without BOM", Bytes("s\0k\0i\0a\0"), "skia", "UTF-16 LE (sem BOM)"},
      {"UTF-16 LE without BOM, two bytes", Bytes("A\0"), "A", "UTF-16 LE (sem BOM)"},
      {"UTF-16 LE without BOM, odd byte count", Bytes("s\0k"), "s", "UTF-16 LE (sem BOM)"},
      {"UTF-16 LE without BOM, stops at NUL", Bytes("s\0\0\0k\0"), "s", "UTF-16 LE (sem BOM)"},
  };
  for (const Case& c : cases) {
    const platform::DecodedRendererText decoded = platform::DecodeRendererText(c.bytes);
    EXPECT_EQ(decoded.text, c.text) << c.name;
    EXPECT_EQ(decoded.encodingName, c.encoding) << c.name;
  }
}

// Space, tab, CR, LF and NUL are removed wherever they stand, so "S K I A" becomes "skia" and two
// words join into one. Vertical tab, form feed and the no-break space stay, and only A to Z are
// lowered, which leaves the bytes of UTF-8 characters intact.
TEST(NormaliseRendererText, DropsBlanksAndLowersAsciiOnly) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"word with CR LF", "Impeller\r\n", "impeller"},
      {"spaced capitals", "S K I A", "skia"},
      {"tab and NUL", Bytes("\tSKIA\0"), "skia"},
      {"two words", "skia impeller", "skiaimpeller"},
      {"hyphen stays", "sk-ia", "sk-ia"},
      {"other white space stays", "\x0B\x0Cskia", "\x0B\x0Cskia"},
      {"letters next to A-Z unchanged", "@AZ[", "@az["},
      {"non-ASCII capitals unchanged",
       "\xC3\x81"
       "B",
       "\xC3\x81"
       "b"},
      {"no-break space stays",
       "a\xC2\xA0"
       "b",
       "a\xC2\xA0"
       "b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::NormaliseRendererText(c.in), c.out) << c.name;
  }
}

// The limit counts bytes, not characters. After 199 letters a two-byte character would fill bytes
// 200 and 201, so it is left out whole and 199 bytes remain. After 198 letters it ends exactly at
// 200 and is kept.
TEST(LoggableRendererText, ControlBytesShownAndLongTextCut) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain", "skia", "skia"},
      {"control bytes and DEL", "\x01\x1B[2J\x7F", "??[2J?"},
      {"bytes from 0x80 kept", "\xFF\xC3\xA3", "\xFF\xC3\xA3"},
      {"exactly 200 bytes", std::string(200, 'a'), std::string(200, 'a')},
      {"longer text cut at 200", std::string(250, 'a'), std::string(200, 'a')},
      {"cut never splits a character", std::string(199, 'a') + "\xC3\xA3" + "b",
       std::string(199, 'a')},
      {"character ending at 200 kept", std::string(198, 'a') + "\xC3\xA3" + "bbb",
       std::string(198, 'a') + "\xC3\xA3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LoggableRendererText(c.in), c.out) << c.name;
  }
}

// A private machine: executable folder, the three profile folders (through
// XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CONFIG_DIRS) and a captured log.
class Sandbox {
 public:
  // Only the executable folder is created here. The profile folders do not exist until place or
  // placeFolder needs them.
  explicit Sandbox(const std::string& exeFolderName = "bin") {
    exe_ = root_.str() + "/" + exeFolderName;
    QDir().mkpath(QString::fromStdString(exe_));
    env_.set("XDG_CONFIG_HOME", (root_.str() + "/roaming").c_str());
    // The variable is a colon-separated list. Only its first entry is expected among the
    // candidates, so a renderer.txt in the system's own /etc/xdg has no influence.
    env_.set("XDG_CONFIG_DIRS", (root_.str() + "/machine:/etc/xdg").c_str());
  }

  const std::string& exe() const { return exe_; }
  // Candidates 1 to 5, as the log should show them.
  std::string candidate(int n) const {
    // Candidate 3 comes from the log capture's folder, since the constructor sets only the two
    // variables behind candidates 4 and 5. Any number other than 1 to 4 gives candidate 5.
    switch (n) {
      case 1:
        return exe_ + "/renderer.txt";
      case 2:
        return exe_ + "/renderer.txt.txt";
      case 3:
        return log_.folder() + "/Zunaro/renderer.txt";
      case 4:
        return root_.str() + "/roaming/Zunaro/renderer.txt";
      default:
        return root_.str() + "/machine/Zunaro/renderer.txt";
    }
  }
  // Writes the bytes unchanged, with no line-end translation. A failed assertion in here leaves
  // only this function, so the calling test carries on without the file.
  void place(int n, const std::string& bytes) const {
    const QString path = QString::fromStdString(candidate(n));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // A folder at the candidate's path exists but cannot be read as a file, which the scenarios
  // expect to be reported as EISDIR.
  void placeFolder(int n) const { QDir().mkpath(QString::fromStdString(candidate(n))); }
  std::vector<std::string> messages() const { return log_.messages(); }

  // "{1}" ... "{5}" in an expected line stand for the candidates' paths.
  std::vector<std::string> expand(const std::vector<std::string>& lines) const {
    std::vector<std::string> out;
    // Taken by value because the marks are replaced in place, while the caller's list stays as it
    // was.
    for (std::string line : lines) {
      for (int n = 1; n <= 5; ++n) {
        const std::string mark = "{" + std::to_string(n) + "}";
        // Searches again from the start after each replacement, so a candidate path must not
        // contain its own mark or the loop would not end.
        for (auto at = line.find(mark); at != std::string::npos; at = line.find(mark)) {
          line.replace(at, mark.size(), candidate(n));
        }
      }
      out.push_back(line);
    }
    return out;
  }

 private:
  // Members are destroyed in reverse order, so env_ goes before root_, the folder its variables
  // point into.
  TempDir root_;
  StartupLogCapture log_;
  ScopedEnv env_;
  std::string exe_;
};

// The log texts are written out here rather than shared with the program, so a change of wording
// there fails these tests. This one is a prefix and needs a path or a mark such as {1} after it.
const std::string kAbsent = "renderer.txt ausente em: ";
const std::string kUnknown =
    "conteudo nao reconhecido (esperado \"impeller\" ou \"skia\") - ignorando este arquivo";
const std::string kDefault = "decisao: SKIA (padrao - nenhum renderer.txt valido encontrado)";
const std::string kImpeller = "decisao: IMPELLER (pedido pelo arquivo)";
const std::string kSkia = "decisao: SKIA (pedido pelo arquivo)";

// The result still holds a mark, so it has to pass through Sandbox::expand before it is compared.
// Read(2, "UTF-8/ANSI", "skia") names {2}, which expand turns into the path of renderer.txt.txt.
std::string Read(int n, const char* encoding, const std::string& shown) {
  return "renderer.txt lido em: {" + std::to_string(n) + "} | encoding: " + encoding +
         " | conteudo normalizado: \"" + shown + "\"";
}

// The order is also the priority, because ChooseRenderer stops at the first file with a known
// word.
TEST(RendererFileCandidates, FixedOrderFromExecutableAndProfileFolders) {
  Sandbox box;
  const std::vector<std::string> expected = {box.candidate(1), box.candidate(2), box.candidate(3),
                                             box.candidate(4), box.candidate(5)};
  EXPECT_EQ(platform::RendererFileCandidates(box.exe()), expected);
  // Without an executable folder only the profile folders remain.
  EXPECT_EQ(platform::RendererFileCandidates(""),
            (std::vector<std::string>{box.candidate(3), box.candidate(4), box.candidate(5)}));
}

// A Windows path buffer of 260 characters holds 259 and the terminating NUL. With the leading
// slash the values are 1 + 258 = 259, which is kept, and 1 + 259 = 260, which is not. The limit
// applies to the folder value alone, as the accepted one gets longer once the file name is added.
TEST(RendererFileCandidates, FolderValuesThatAWindowsBufferCannotHoldAreLeftOut) {
  Sandbox box;
  struct Case {
    const char* name;
    std::string value;
    bool present;
  };
  const Case cases[] = {
      {"259 characters", "/" + std::string(258, 'a'), true},
      {"260 characters", "/" + std::string(259, 'a'), false},
  };
  for (const Case& c : cases) {
    // Replaces the Sandbox's own value for one pass of the loop.
    ScopedEnv env("XDG_CONFIG_HOME", QByteArray::fromStdString(c.value));
    const auto candidates = platform::RendererFileCandidates(box.exe());
    const std::string roaming = c.value + "/Zunaro/renderer.txt";
    // Checks the exact path as well as the total, so that a shortened folder value could not pass
    // for the accepted one.
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), roaming), c.present ? 1 : 0)
        << c.name;
    EXPECT_EQ(candidates.size(), c.present ? 5u : 4u) << c.name;
  }
}

// The nullopt stands for a variable that is not set at all, and /etc/xdg is the default that the
// XDG base directory specification gives for that case.
TEST(RendererFileCandidates, MachineFolderDefaultsToEtcXdg) {
  Sandbox box;
  ScopedEnv env("XDG_CONFIG_DIRS", std::nullopt);
  EXPECT_EQ(platform::RendererFileCandidates(box.exe()).back(), "/etc/xdg/Zunaro/renderer.txt");
}

// One arrangement of files with the log lines and the choice it must lead to. The keys of files
// and the value of folderAt are candidate numbers from 1 to 5, and 0 means no folder. A number
// must not be used for both, since a file and a folder cannot share a path.
struct Scenario {
  const char* name;
  std::map<int, std::string> files;  // candidate -> content
  std::vector<std::string> expected;
  platform::RendererChoice choice;
  int folderAt{0};  // a folder named like the candidate
};

TEST(ChooseRenderer, LogsEveryPlaceAndTheDecision) {
  // The word starts after byte 300, beyond the 200 bytes that are logged. It is still found, which
  // shows that the cut applies to the logged text and not to the text being searched.
  const std::string tooMuchJunk = std::string(300, '\x01') + "impeller";
  const Scenario scenarios[] = {
      {"no file anywhere",
       {},
       {kAbsent + "{1}", kAbsent + "{2}", kAbsent + "{3}", kAbsent + "{4}", kAbsent + "{5}",
        kDefault},
       platform::RendererChoice::Skia},
      {"beside the program, Impeller with CR LF; later places not looked at",
       {{1, "Impeller\r\n"}, {4, "skia"}},
       {Read(1, "UTF-8/ANSI", "impeller"), kImpeller},
       platform::RendererChoice::Impeller},
      {"renderer.txt.txt saved as UTF-16 with BOM",
       {{2, Bytes("\xFF\xFEs\0k\0i\0a\0\r\0\n\0")}},
       {kAbsent + "{1}", Read(2, "UTF-16 LE (BOM)", "skia"), kSkia},
       platform::RendererChoice::Skia},
      {"both words: impeller searched first",
       {{3, "skia impeller"}},
       {kAbsent + "{1}", kAbsent + "{2}", Read(3, "UTF-8/ANSI", "skiaimpeller"), kImpeller},
       platform::RendererChoice::Impeller},
      {"spaced capitals in the machine folder",
       {{5, "S K I A"}},
       {kAbsent + "{1}", kAbsent + "{2}", kAbsent + "{3}", kAbsent + "{4}",
        Read(5, "UTF-8/ANSI", "skia"), kSkia},
       platform::RendererChoice::Skia},
      {"empty file and a hyphenated word are passed over",
       {{1, ""}, {2, "sk-ia"}, {4, "\xEF\xBB\xBFimpeller"}},
       {Read(1, "UTF-8/ANSI", ""), kUnknown, Read(2, "UTF-8/ANSI", "sk-ia"), kUnknown,
        kAbsent + "{3}", Read(4, "UTF-8 (BOM)", "impeller"), kImpeller},
       platform::RendererChoice::Impeller},
      {"invalid UTF-16 reads as empty",
       {{1, Bytes("\xFF\xFEs\0\0\xD8")}},
       {Read(1, "UTF-16 LE (BOM)", ""), kUnknown, kAbsent + "{2}", kAbsent + "{3}", kAbsent + "{4}",
        kAbsent + "{5}", kDefault},
       platform::RendererChoice::Skia},
      {"binary content is shown without control bytes",
       {{1, Bytes("\x7F"
                  "ELF\x02\x01\x01\0\x1B[2J")},
        {2, "skia"}},
       {Read(1, "UTF-8/ANSI", "?elf????[2j"), kUnknown, Read(2, "UTF-8/ANSI", "skia"), kSkia},
       platform::RendererChoice::Skia},
      {"long content is cut in the log, not in the search",
       {{1, tooMuchJunk}},
       {Read(1, "UTF-8/ANSI", std::string(200, '?')), kImpeller},
       platform::RendererChoice::Impeller},
      {"a folder named renderer.txt cannot be read",
       {{2, "impeller"}},
       {"renderer.txt existe mas NAO pode ser lido (erro " + std::to_string(EISDIR) + "): {1}",
        Read(2, "UTF-8/ANSI", "impeller"), kImpeller},
       platform::RendererChoice::Impeller,
       1},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // A new Sandbox for each scenario keeps the files and log lines of one out of the next.
    Sandbox box;
    for (const auto& [candidate, content] : s.files) box.place(candidate, content);
    if (s.folderAt != 0) box.placeFolder(s.folderAt);
    EXPECT_EQ(platform::ChooseRenderer(box.exe()), s.choice);
    EXPECT_EQ(box.messages(), box.expand(s.expected));
  }
}

// Reading stops after kRendererFileMaxBytes, so a word further on is not found and the default
// applies. In the first case the line feed is dropped, and "skia" with 196 of the x letters fills
// the 200 bytes shown.
TEST(ChooseRenderer, HugeFileIsReadOnlyAtItsStart) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> expected;
  };
  const std::string junk(1 << 20, 'x');
  const Case cases[] = {
      {"keyword at the start",
       "skia\n" + junk,
       {Read(1, "UTF-8/ANSI", "skia" + std::string(196, 'x')), kSkia}},
      {"keyword past the first 4 KiB",
       junk + "impeller",
       {Read(1, "UTF-8/ANSI", std::string(200, 'x')), kUnknown, kAbsent + "{2}", kAbsent + "{3}",
        kAbsent + "{4}", kAbsent + "{5}", kDefault}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.place(1, c.content);
    // The return value is not needed, because the last expected log line already states the
    // decision.
    platform::ChooseRenderer(box.exe());
    EXPECT_EQ(box.messages(), box.expand(c.expected));
  }
  // Inspects one file directly, without the log. The lambda returns the report by value, so it can
  // be checked after the Sandbox is gone.
  const platform::RendererFileReport report = [] {
    Sandbox box;
    box.place(1, std::string(10000, 'A'));
    return platform::InspectRendererFile(box.candidate(1));
  }();
  // The text is as long as the read limit and not 200 bytes, since the shorter cut belongs to
  // logging. The 10000 bytes in the file have to stay above that limit for this check to mean
  // anything.
  EXPECT_EQ(report.normalisedText, std::string(platform::kRendererFileMaxBytes, 'a'));
}

// A plain blocking open of a FIFO for reading waits until someone opens it for writing, and nobody
// does here. The FIFO must instead count as an empty file, so that the search goes on to candidate
// 2.
TEST(ChooseRenderer, FifoNamedRendererTxtDoesNotHoldUpTheStart) {
  Sandbox box;
  ASSERT_EQ(::mkfifo(box.candidate(1).c_str(), 0600), 0);
  box.place(2, "impeller");
  EXPECT_EQ(platform::ChooseRenderer(box.exe()), platform::RendererChoice::Impeller);
  EXPECT_EQ(box.messages(), box.expand({Read(1, "UTF-8/ANSI", ""), kUnknown,
                                        Read(2, "UTF-8/ANSI", "impeller"), kImpeller}));
}

TEST(ChooseRenderer, UnreadableFileGivesItsErrorAndTheSearchGoesOn) {
  Sandbox box;
  box.place(1, "impeller");
  ASSERT_EQ(::chmod(box.candidate(1).c_str(), 0), 0);
  // A privileged user such as root can read the file despite mode 0, so the error under test would
  // not occur.
  if (::access(box.candidate(1).c_str(), R_OK) == 0) {
    GTEST_SKIP() << "running with rights that read any file";
  }
  EXPECT_EQ(platform::ChooseRenderer(box.exe()), platform::RendererChoice::Skia);
  const std::vector<std::string> lines = box.messages();
  // One line for the unreadable file, four for the absent candidates and one for the decision. The
  // assertion also protects the indexing below.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], box.expand({"renderer.txt existe mas NAO pode ser lido (erro " +
                                  std::to_string(EACCES) + "): {1}"})[0]);
  EXPECT_EQ(lines[5], kDefault);
}

TEST(ChooseRenderer, SocketNamedRendererTxtExistsButCannotBeOpened) {
  // Cannot be opened even with every right, so this also runs as root.
  Sandbox box;
  const std::string path = box.candidate(1);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less leaves room for the terminating NUL, which comes from the zeroed address because
  // std::copy writes none. A long temporary folder path would fail here instead of overrunning the
  // array.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // bind alone creates the socket file at the candidate's path, so no listen call is needed.
  // Opening such a file gives ENXIO, the error expected in the log.
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  box.place(3, "skia");
  EXPECT_EQ(platform::ChooseRenderer(box.exe()), platform::RendererChoice::Skia);
  ::close(fd);
  EXPECT_EQ(box.messages(), box.expand({"renderer.txt existe mas NAO pode ser lido (erro " +
                                            std::to_string(ENXIO) + "): {1}",
                                        kAbsent + "{2}", Read(3, "UTF-8/ANSI", "skia"), kSkia}));
}

TEST(ChooseRenderer, ControlCharactersInThePathAreNotWrittenToTheLog) {
  // The folder name contains a line feed, which written as it is would break one log entry in two.
  Sandbox box("bin\nfalso");
  platform::ChooseRenderer(box.exe());
  const std::vector<std::string> lines = box.messages();
  ASSERT_EQ(lines.size(), 6u);
  // The folder name "bin\nfalso" has 9 characters. They are cut from the end of the path and put
  // back with a question mark for the line feed, while the rest of the path must appear unchanged.
  EXPECT_EQ(lines[0],
            kAbsent + box.exe().substr(0, box.exe().size() - 9) + "bin?falso/renderer.txt");
}

}  // namespace
