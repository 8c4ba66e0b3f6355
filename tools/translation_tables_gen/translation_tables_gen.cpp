// Compiles the translation tables (one "key<TAB>text" line per key) into a C++
// source with one constant array per table, all in the order of the key list.
// Any table that does not hold exactly the listed keys, once each, stops the
// build with the file and line at fault. So does, for a key, a text whose
// placeholders differ from the first table's text of the same key, markup that
// is not well formed, or a text left provisional.
//
// Usage: translation_tables_gen <keys.txt> <output.cpp> <name>=<table file>...
// Texts escape a line break as \n, a tab as \t and a backslash as \\.

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Problem {
  std::string where;
  std::string what;
};

bool validKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= s.size()) return false;
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::vector<std::string> readLines(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  if (!in) {
    ok = false;
    return lines;
  }
  ok = true;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::optional<std::string> unescape(const std::string& raw, std::string& error) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (i + 1 >= raw.size()) {
      error = "text ends with a lone backslash";
      return std::nullopt;
    }
    const char next = raw[++i];
    switch (next) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        error = std::string("unknown escape \\") + next;
        return std::nullopt;
    }
  }
  return out;
}

// A C++ string literal holding the bytes: ASCII printable as is, everything
// else as three-digit octal escapes (which cannot run into the next character).
std::string literal(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c == '?') {
      out += "\\?";  // never a trigraph
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", static_cast<unsigned>(c));
      out += buf;
    }
  }
  out += "\"";
  return out;
}

// The placeholders a caller replaces: plain "#" (first value) and "@" (second
// value), counted; named tokens "#WORD#" (upper case), "#word" (three or more
// ASCII letters right after the "#", as in "#days") and "{name}", listed with
// their counts. A "#" followed by anything else, an ordinal ending included
// ("#ª", "#th", "#?", "#)"), is a plain "#".
constexpr size_t kMinNamedLetters = 3;

struct Placeholders {
  int hashes{0};
  int ats{0};
  std::map<std::string, int> named;
  bool operator==(const Placeholders& o) const {
    return hashes == o.hashes && ats == o.ats && named == o.named;
  }
};

bool asciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool nameChar(char c) {
  return asciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}
bool upperName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

Placeholders placeholdersOf(const std::string& text) {
  Placeholders p;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '@') {
      ++p.ats;
      ++i;
    } else if (c == '{') {
      size_t j = i + 1;
      while (j < text.size() && nameChar(text[j])) ++j;
      if (j > i + 1 && j < text.size() && text[j] == '}') {
        ++p.named[text.substr(i, j + 1 - i)];
        i = j + 1;
      } else {
        ++i;
      }
    } else if (c == '#') {
      size_t j = i + 1;
      while (j < text.size() && upperName(text[j])) ++j;
      if (j > i + 1 && j < text.size() && text[j] == '#' && asciiLetter(text[i + 1])) {
        ++p.named[text.substr(i, j + 1 - i)];
        i = j + 1;
        continue;
      }
      j = i + 1;
      while (j < text.size() && asciiLetter(text[j])) ++j;
      if (j - i - 1 >= kMinNamedLetters) {
        ++p.named[text.substr(i, j - i)];
        i = j;
        continue;
      }
      ++p.hashes;
      ++i;
    } else {
      ++i;
    }
  }
  return p;
}

std::string describe(const Placeholders& p) {
  std::string out = "\"#\" x" + std::to_string(p.hashes) + ", \"@\" x" + std::to_string(p.ats);
  for (const auto& [name, count] : p.named) out += ", " + name + " x" + std::to_string(count);
  return out;
}

// Markup: a text holding a tag ("<" followed by a letter or "/") is an HTML
// fragment. It must be well formed: every element closed in order (void
// elements excepted), attribute values quoted, "&" only as an entity.
bool hasMarkup(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '<' && (asciiLetter(text[i + 1]) || text[i + 1] == '/')) return true;
  }
  return false;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool voidElement(const std::string& name) {
  static const char* const kVoid[] = {"br", "hr", "img", "wbr"};
  for (const char* v : kVoid)
    if (name == v) return true;
  return false;
}

// Answers an empty text when the fragment is well formed, else what is wrong.
std::string markupProblem(const std::string& text) {
  std::vector<std::string> open;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '&') {
      size_t j = i + 1;
      if (j < text.size() && text[j] == '#') {
        ++j;
        const size_t start = j;
        if (j < text.size() && (text[j] == 'x' || text[j] == 'X')) ++j;
        while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j]))) ++j;
        if (j == start) return "\"&\" that starts no entity";
      } else {
        while (j < text.size() && asciiLetter(text[j])) ++j;
        if (j == i + 1) return "\"&\" that starts no entity (write &amp;)";
      }
      if (j >= text.size() || text[j] != ';') return "entity without \";\"";
      i = j + 1;
      continue;
    }
    if (c == '>') return "stray \">\" (write &gt;)";
    if (c != '<') {
      ++i;
      continue;
    }
    const size_t end = text.find('>', i);
    if (end == std::string::npos) return "tag without \">\"";
    std::string tag = text.substr(i + 1, end - i - 1);
    i = end + 1;
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.erase(0, 1);
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    size_t n = 0;
    while (n < tag.size() &&
           (asciiLetter(tag[n]) || (n > 0 && std::isdigit(static_cast<unsigned char>(tag[n])))))
      ++n;
    if (n == 0) return "\"<\" that starts no tag (write &lt;)";
    const std::string name = lower(tag.substr(0, n));
    // Attributes: name="value" or name='value', separated by white space.
    size_t a = n;
    while (a < tag.size()) {
      if (tag[a] == ' ') {
        ++a;
        continue;
      }
      if (closing) return "closing tag </" + name + "> with attributes";
      size_t b = a;
      while (b < tag.size() && (nameChar(tag[b]) || tag[b] == '-')) ++b;
      if (b == a) return "bad attribute in <" + name + ">";
      if (b < tag.size() && tag[b] == '=') {
        ++b;
        if (b >= tag.size() || (tag[b] != '"' && tag[b] != '\'')) {
          return "unquoted attribute value in <" + name + ">";
        }
        const size_t close = tag.find(tag[b], b + 1);
        if (close == std::string::npos) return "unclosed attribute value in <" + name + ">";
        b = close + 1;
      }
      a = b;
    }
    if (closing) {
      if (open.empty() || open.back() != name) {
        return "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
      }
      open.pop_back();
    } else if (!selfClosing && !voidElement(name)) {
      open.push_back(name);
    }
  }
  if (!open.empty()) return "<" + open.back() + "> is never closed";
  return {};
}

// A text left provisional: a to-do marker, or the key itself where the key
// cannot be a word of the language (it holds "_" or an upper-case letter).
bool provisional(const std::string& key, const std::string& text) {
  for (const char* marker : {"TODO", "FIXME", "XXX", "TRADUZIR", "TRANSLATE"}) {
    if (text.find(marker) != std::string::npos) return true;
  }
  if (text == key) {
    for (char c : key)
      if (c == '_' || (c >= 'A' && c <= 'Z')) return true;
  }
  return false;
}

struct Table {
  std::string name;
  std::string path;
  std::map<std::string, std::string> texts;
  std::map<std::string, size_t> lineOf;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: translation_tables_gen <keys.txt> <output.cpp> <name>=<table file>...\n";
    return 2;
  }
  const std::string keysPath = argv[1];
  const std::string outputPath = argv[2];
  std::vector<Problem> problems;

  // The canonical key list: one key a line, each once.
  bool ok = false;
  const auto keyLines = readLines(keysPath, ok);
  if (!ok) {
    std::cerr << keysPath << ": cannot be read\n";
    return 1;
  }
  std::vector<std::string> keys;
  std::map<std::string, size_t> keyLine;
  for (size_t i = 0; i < keyLines.size(); ++i) {
    const std::string& key = keyLines[i];
    const std::string where = keysPath + ":" + std::to_string(i + 1);
    if (key.empty()) continue;
    if (!validKey(key)) {
      problems.push_back({where, "invalid key \"" + key + "\""});
      continue;
    }
    if (keyLine.count(key)) {
      problems.push_back({where, "key \"" + key + "\" listed twice (first on line " +
                                     std::to_string(keyLine[key]) + ")"});
      continue;
    }
    keyLine[key] = i + 1;
    keys.push_back(key);
  }
  if (keys.empty()) problems.push_back({keysPath, "no keys"});

  std::vector<Table> tables;
  for (int a = 3; a < argc; ++a) {
    const std::string tableArg = argv[a];
    const auto eq = tableArg.find('=');
    if (eq == std::string::npos || eq == 0 || !validKey(tableArg.substr(0, eq))) {
      std::cerr << "bad table argument \"" << tableArg << "\" (expected name=file)\n";
      return 2;
    }
    Table table{tableArg.substr(0, eq), tableArg.substr(eq + 1), {}, {}};
    const auto lines = readLines(table.path, ok);
    if (!ok) {
      problems.push_back({table.path, "cannot be read"});
      tables.push_back(std::move(table));
      continue;
    }
    std::map<std::string, size_t> seenOn;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const std::string where = table.path + ":" + std::to_string(i + 1);
      if (line.empty()) continue;
      const auto tab = line.find('\t');
      if (tab == std::string::npos) {
        problems.push_back({where, "expected key<TAB>text"});
        continue;
      }
      const std::string key = line.substr(0, tab);
      if (!validKey(key)) {
        problems.push_back({where, "invalid key \"" + key + "\""});
        continue;
      }
      if (seenOn.count(key)) {
        problems.push_back({where, "duplicated key \"" + key + "\" (first on line " +
                                       std::to_string(seenOn[key]) + ")"});
        continue;
      }
      seenOn[key] = i + 1;
      if (!keyLine.count(key)) {
        problems.push_back({where, "key \"" + key + "\" is not in " + keysPath});
        continue;
      }
      std::string error;
      const auto text = unescape(line.substr(tab + 1), error);
      if (!text) {
        problems.push_back({where, error});
        continue;
      }
      if (text->empty()) {
        problems.push_back({where, "empty text for \"" + key + "\""});
        continue;
      }
      if (!validUtf8(*text)) {
        problems.push_back({where, "text of \"" + key + "\" is not valid UTF-8"});
        continue;
      }
      if (provisional(key, *text)) {
        problems.push_back({where, "text of \"" + key + "\" in " + table.name +
                                       " is still provisional: \"" + *text + "\""});
      }
      if (hasMarkup(*text)) {
        const std::string bad = markupProblem(*text);
        if (!bad.empty()) {
          problems.push_back({where, "text of \"" + key + "\" in " + table.name +
                                         " is not well-formed HTML: " + bad});
        }
      }
      table.texts[key] = *text;
      table.lineOf[key] = i + 1;
    }
    for (const auto& key : keys) {
      if (!seenOn.count(key)) problems.push_back({table.path, "missing key \"" + key + "\""});
    }
    tables.push_back(std::move(table));
  }

  // Per key, every table's text asks the caller for the same placeholders as
  // the first table's, and is markup exactly when that one is.
  if (tables.size() > 1) {
    const Table& first = tables.front();
    for (const auto& key : keys) {
      const auto ref = first.texts.find(key);
      if (ref == first.texts.end()) continue;
      const Placeholders expected = placeholdersOf(ref->second);
      const bool expectedMarkup = hasMarkup(ref->second);
      for (size_t t = 1; t < tables.size(); ++t) {
        const Table& other = tables[t];
        const auto it = other.texts.find(key);
        if (it == other.texts.end()) continue;
        const std::string where = other.path + ":" + std::to_string(other.lineOf.at(key));
        const Placeholders got = placeholdersOf(it->second);
        if (!(got == expected)) {
          problems.push_back({where, "placeholders of \"" + key + "\" in " + other.name + " (" +
                                         describe(got) + ") differ from " + first.name + " (" +
                                         describe(expected) + ")"});
        }
        if (hasMarkup(it->second) != expectedMarkup) {
          problems.push_back({where, "text of \"" + key + "\" in " + other.name +
                                         (expectedMarkup ? " lacks the markup" : " has markup") +
                                         " of " + first.name});
        }
      }
    }
  }

  if (!problems.empty()) {
    for (const auto& p : problems) std::cerr << p.where << ": error: " << p.what << "\n";
    std::remove(outputPath.c_str());
    return 1;
  }

  std::ostringstream out;
  out << "// Generated from the translation tables; edit those, not this file.\n"
      << "#include \"translations/translation_data.h\"\n\n"
      << "namespace zunaro::translation_data {\n\n"
      << "const int kKeyCount = " << keys.size() << ";\n\n"
      << "const char* const kKeys[] = {\n";
  for (const auto& key : keys) out << "    " << literal(key) << ",\n";
  out << "};\n";
  for (const auto& table : tables) {
    out << "\nconst char* const k_" << table.name << "[] = {\n";
    for (const auto& key : keys) out << "    " << literal(table.texts.at(key)) << ",\n";
    out << "};\n";
  }
  out << "\n}  // namespace zunaro::translation_data\n";

  // Rewrite only on change, so an unchanged table set compiles nothing again.
  {
    std::ifstream existing(outputPath, std::ios::binary);
    if (existing) {
      std::ostringstream old;
      old << existing.rdbuf();
      if (old.str() == out.str()) return 0;
    }
  }
  std::ofstream file(outputPath, std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file) {
    std::cerr << outputPath << ": cannot be written\n";
    return 1;
  }
  return 0;
}
