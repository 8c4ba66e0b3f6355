#include "utils/json.h"

#include <boost/json/stream_parser.hpp>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/string.hpp>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <new>
#include <utility>

namespace zunaro {
namespace {

// Replies from this size on are parsed into a ReplyArena.
constexpr std::size_t kArenaFrom = 64 * 1024;
// Room for the parse tree per byte of text: a page of orders needs about
// 3.5; a tree that needs more grows into fresh blocks.
constexpr std::size_t kTreeBytesPerTextByte = 4;
// The largest first block kept for the next big reply.
constexpr std::size_t kMostKept = 32 * 1024 * 1024;

// The first block of the last big reply's tree, kept for the next one: on
// Linux, fresh memory costs a page fault per 4 KiB touched, which took
// longer than the parse itself. One block at most, of kMostKept at most.
struct Block {
  unsigned char* data{};
  std::size_t size{};
};

class KeptBlock {
 public:
  static Block take(std::size_t wanted) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (kept_.data && kept_.size >= wanted) return std::exchange(kept_, Block{});
    }
    return {static_cast<unsigned char*>(::operator new(wanted, kAlignment)), wanted};
  }

  static void giveBack(Block block) {
    if (block.size <= kMostKept) {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!kept_.data || kept_.size < block.size) std::swap(kept_, block);
    }
    if (block.data) ::operator delete(block.data, kAlignment);
  }

 private:
  static constexpr std::align_val_t kAlignment{alignof(std::max_align_t)};
  static inline std::mutex mutex_;
  static inline Block kept_;
};

// A monotonic arena whose first block is the kept one, given back when the
// last value of the tree dies.
class ReplyArena final : public boost::json::memory_resource {
 public:
  explicit ReplyArena(std::size_t textSize)
      : first_(KeptBlock::take(textSize * kTreeBytesPerTextByte)), beyond_(first_.size) {}
  ReplyArena(const ReplyArena&) = delete;
  ReplyArena& operator=(const ReplyArena&) = delete;
  ~ReplyArena() override {
    beyond_.release();
    KeptBlock::giveBack(first_);
  }

 private:
  // A tree takes hundreds of thousands of small pieces: they are cut from
  // the first block here, and only what does not fit goes through the
  // general arena.
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    const std::size_t at = (used_ + alignment - 1) & ~(alignment - 1);
    if (alignment <= alignof(std::max_align_t) && at <= first_.size && bytes <= first_.size - at) {
      used_ = at + bytes;
      return first_.data + at;
    }
    used_ = first_.size;
    return beyond_.allocate(bytes, alignment);
  }
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const boost::json::memory_resource& other) const noexcept override {
    return this == &other;
  }

  Block first_;
  std::size_t used_{};
  boost::json::monotonic_resource beyond_;
};

void writeDouble(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  appendDoubleText(out, d);
}

bool needsEscape(unsigned char c) {
  return c < 0x20 || c == '"' || c == '\\';
}

// As Boost's serializer writes strings: quote, backslash and control
// characters escaped, every other byte as it is. The room is made first and
// runs of plain bytes are copied at once, so a long text is copied once.
void writeString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t escapes = 0;
  for (const char c : s) escapes += needsEscape(static_cast<unsigned char>(c)) ? 5 : 0;
  // reserve grows geometrically, so many short strings stay cheap.
  out.reserve(out.size() + s.size() + escapes + 2);
  out += '"';
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (!needsEscape(c)) continue;
    out.append(s.data() + plainFrom, i - plainFrom);
    plainFrom = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
        break;
    }
  }
  out.append(s.data() + plainFrom, s.size() - plainFrom);
  out += '"';
}

// `open`, each element by `writeOne` with commas between, `close`.
template <class Elements, class WriteOne>
void writeJoined(std::string& out, char open, const Elements& elements, char close,
                 WriteOne writeOne) {
  out += open;
  bool first = true;
  for (const auto& element : elements) {
    if (!first) out += ',';
    first = false;
    writeOne(element);
  }
  out += close;
}

void write(std::string& out, const Json& v) {
  switch (v.kind()) {
    case boost::json::kind::null:
      out += "null";
      break;
    case boost::json::kind::bool_:
      out += v.get_bool() ? "true" : "false";
      break;
    case boost::json::kind::int64:
      out += std::to_string(v.get_int64());
      break;
    case boost::json::kind::uint64:
      out += std::to_string(v.get_uint64());
      break;
    case boost::json::kind::double_:
      writeDouble(out, v.get_double());
      break;
    case boost::json::kind::string: {
      const auto& s = v.get_string();
      writeString(out, std::string_view(s.data(), s.size()));
      break;
    }
    case boost::json::kind::array:
      writeJoined(out, '[', v.get_array(), ']', [&out](const Json& item) { write(out, item); });
      break;
    case boost::json::kind::object:
      writeJoined(out, '{', v.get_object(), '}', [&out](const auto& entry) {
        writeString(out, std::string_view(entry.key().data(), entry.key().size()));
        out += ':';
        write(out, entry.value());
      });
      break;
  }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string* error) {
  boost::system::error_code ec;
  Json value = boost::json::parse(boost::json::string_view(text.data(), text.size()), ec);
  if (ec) {
    if (error != nullptr) *error = ec.message();
    return std::nullopt;
  }
  return value;
}

std::optional<Json> parseJson(const QByteArray& bytes, std::string* error) {
  return parseJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

std::size_t jsonErrorOffset(std::string_view text) {
  // Only on the error path: the fast parse above does not track its place.
  boost::json::stream_parser parser;
  boost::system::error_code ec;
  const std::size_t read = parser.write_some(text.data(), text.size(), ec);
  return ec ? read : std::min(read, text.size());
}

std::optional<Json> parseReplyJson(std::string_view text, std::string* error) {
  // Small replies (a token, one record, settings) stay ordinary trees, as
  // parts of them may be kept and edited for long.
  if (text.size() < kArenaFrom) return parseJson(text, error);
  boost::json::storage_ptr arena = boost::json::make_shared_resource<ReplyArena>(text.size());
  boost::system::error_code ec;
  Json value =
      boost::json::parse(boost::json::string_view(text.data(), text.size()), ec, std::move(arena));
  if (ec) {
    if (error != nullptr) *error = ec.message();
    return std::nullopt;
  }
  return value;
}

std::optional<Json> parseReplyJson(const QByteArray& bytes, std::string* error) {
  return parseReplyJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                        error);
}

void appendDoubleText(std::string& out, double d) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  out += text;
  // "5" would read back as an integer: keep it a double.
  if (text.find_first_of(".eEn") == std::string_view::npos) out += ".0";
}

std::string writeJson(const Json& value) {
  std::string out;
  write(out, value);
  return out;
}

QByteArray writeJsonBytes(const Json& value) {
  const std::string text = writeJson(value);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString writeJsonString(const Json& value) {
  return QString::fromStdString(writeJson(value));
}

Json jsonString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Json(boost::json::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace zunaro
