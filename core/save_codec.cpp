/*
 * Turns a Value into one JSON text and back. Encoder walks the value and wraps what JSON cannot
 * express, such as undefined, NaN, raw bytes and broken UTF-8, in a one-field object named with a
 * single $. Ordinary field names that start with $ get a second one, so the two cannot be
 * confused. decodeSaveValue checks size and nesting before parsing, then decode undoes the tags
 * and the doubling. One bad part fails the whole decoding, while encoding writes null for a
 * container it must not enter.
 */
#include "core/save_codec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/log.h"

namespace pikorin {

namespace {

using Json = nlohmann::ordered_json;  // keeps a record's field order

// These names are part of the saved format: decode refuses an unknown tag, so renaming one makes
// texts saved with it unreadable.
constexpr char kNumberTag[] = "$number";
constexpr char kBytesTag[] = "$bytes";
constexpr char kUndefinedTag[] = "$undefined";
constexpr char kTextBytesTag[] = "$textBytes";

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every three bytes become four characters, and = fills a short last group: the single byte 77
// gives indices 19 and 16, so TQ==.
std::string toBase64(const std::uint8_t* data, std::size_t size) {
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    const std::uint32_t chunk = (std::uint32_t{data[i]} << 16) | (i + 1 < size ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                (i + 2 < size ? std::uint32_t{data[i + 2]} : 0);
    out += kBase64Alphabet[(chunk >> 18) & 63];
    out += kBase64Alphabet[(chunk >> 12) & 63];
    out += i + 1 < size ? kBase64Alphabet[(chunk >> 6) & 63] : '=';
    out += i + 2 < size ? kBase64Alphabet[chunk & 63] : '=';
  }
  return out;
}

// Gives nullopt for a bad length, a foreign character or misplaced padding. Bits left over in
// front of the padding are dropped without a check.
std::optional<Bytes> fromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t chunk = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=') {
      if (i + 2 < text.size()) return std::nullopt;  // padding only in the last two places
      ++padding;
      continue;
    }
    // A character after padding is refused, as in TQ=A.
    if (padding) return std::nullopt;
    // The length 64 keeps the alphabet's closing zero out of the search, so a zero byte in the
    // text is refused.
    const char* at = std::char_traits<char>::find(kBase64Alphabet, 64, c);
    if (!at) return std::nullopt;
    chunk = (chunk << 6) | static_cast<std::uint32_t>(at - kBase64Alphabet);
    bits += 6;
    // chunk may shift old bits out at the top, because just the newest bits are still needed:
    // after two characters 12 are held, 8 go out and 4 wait.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((chunk >> bits) & 0xFF));
    }
  }
  return out;
}

// Decides whether a text can stand in the JSON as it is; one that fails is stored as base64 and so
// keeps its exact bytes.
bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The sequence would run past the end of the text.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses code points written longer than needed (C0 80 gives 0, below the minimum 0x80 for
    // two bytes), values past the Unicode range and surrogates.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

Json tagged(const char* tag, Json payload) {
  Json out = Json::object();
  out[tag] = std::move(payload);
  return out;
}

class Encoder {
 public:
  Json encode(const Value& v) {
    switch (v.type()) {
      case Value::Type::Undefined: return tagged(kUndefinedTag, true);
      case Value::Type::Null: return nullptr;
      case Value::Type::Bool: return v.asBool();
      case Value::Type::Number: return number(v.asNumber());
      case Value::Type::Text:
        if (isValidUtf8(v.asText()))
          return v.asText();
        return tagged(kTextBytesTag, toBase64(reinterpret_cast<const std::uint8_t*>(v.asText().data()),
                                              v.asText().size()));
      case Value::Type::Bytes: return tagged(kBytesTag, toBase64(v.asBytes().data(), v.asBytes().size()));
      case Value::Type::List: {
        // enter pushes onto the path just when it succeeds, so a refused container must return
        // without calling leave.
        if (!enter(v.listRef().get())) return nullptr;
        Json out = Json::array();
        for (const Value& item : v.asList()) out.push_back(encode(item));
        leave();
        return out;
      }
      case Value::Type::Record: {
        if (!enter(v.recordRef().get())) return nullptr;
        Json out = Json::object();
        for (const auto& [name, field] : v.asRecord())
          out[name.starts_with('$') ? "$" + name : name] = encode(field);
        leave();
        return out;
      }
    }
    return nullptr;
  }

 private:
  // JSON has no NaN or infinity, hence the tags. Whole numbers up to 2^53 are exact in a double
  // and fit the 64-bit cast; larger ones stay doubles.
  static Json number(double n) {
    if (std::isnan(n)) return tagged(kNumberTag, "NaN");
    if (std::isinf(n)) return tagged(kNumberTag, n > 0 ? "Infinity" : "-Infinity");
    // Whole numbers read better without ".0"; -0 keeps its sign as a fraction.
    if (std::trunc(n) == n && std::fabs(n) <= 9007199254740992.0 && !(n == 0 && std::signbit(n)))
      return static_cast<std::int64_t>(n);
    return n;
  }

  // Compares addresses with the open containers alone, not with all those seen. A list that
  // appears twice side by side is therefore written twice and comes back as two separate lists;
  // one inside itself is stopped.
  bool enter(const void* container) {
    if (path_.size() >= kMaxSaveValueDepth) {
      trace("save store: lists and records nest too deeply; the deepest is saved as null");
      return false;
    }
    for (const void* open : path_) {
      if (open == container) {
        trace("save store: a list or record holds itself; the repeat is saved as null");
        return false;
      }
    }
    path_.push_back(container);
    return true;
  }
  void leave() { path_.pop_back(); }

  std::vector<const void*> path_;  // containers being written, outermost first
};

// How deeply lists and records nest in a JSON text, counted without parsing it: brackets inside
// texts do not count.
bool nestsDeeperThan(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      // Skips the escaped character, so an escaped quote does not end the text.
      if (c == '\\') ++i;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

// Numbers all come back as doubles, whichever JSON form they had. nullopt from any item or field
// passes straight up to the caller.
std::optional<Value> decode(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return Value(nullptr);
    case Json::value_t::boolean: return Value(j.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return Value(j.get<double>());
    case Json::value_t::string: return Value(j.get<std::string>());
    case Json::value_t::array: {
      Value out = Value::list();
      out.asList().reserve(j.size());
      for (const Json& item : j) {
        auto v = decode(item);
        if (!v) return std::nullopt;
        out.asList().push_back(std::move(*v));
      }
      return out;
    }
    case Json::value_t::object: {
      if (j.size() == 1) {
        const std::string& name = j.begin().key();
        const Json& payload = j.begin().value();
        // A lone field with a single $ must be a known tag with a fitting payload; otherwise the
        // object is refused, not read as a record.
        if (name.starts_with('$') && !name.starts_with("$$")) {
          if (name == kUndefinedTag && payload == true) return Value();
          if (name == kNumberTag && payload.is_string()) {
            const auto& s = payload.get_ref<const std::string&>();
            if (s == "NaN") return Value(std::numeric_limits<double>::quiet_NaN());
            if (s == "Infinity") return Value(std::numeric_limits<double>::infinity());
            if (s == "-Infinity") return Value(-std::numeric_limits<double>::infinity());
            return std::nullopt;
          }
          if ((name == kBytesTag || name == kTextBytesTag) && payload.is_string()) {
            auto bytes = fromBase64(payload.get_ref<const std::string&>());
            if (!bytes) return std::nullopt;
            if (name == kBytesTag) return Value::bytes(std::move(*bytes));
            return Value(std::string(bytes->begin(), bytes->end()));
          }
          return std::nullopt;
        }
      }
      Value out = Value::record();
      for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& name = it.key();
        if (name.starts_with('$') && !name.starts_with("$$")) return std::nullopt;  // a tag among fields
        auto v = decode(it.value());
        if (!v) return std::nullopt;
        // Drops the $ that the encoder added: $$price becomes $price again.
        out.asRecord().set(name.starts_with('$') ? std::string_view(name).substr(1) : std::string_view(name),
                           std::move(*v));
      }
      return out;
    }
    default: return std::nullopt;
  }
}

}  // namespace

// Texts are already safe; the handler covers field names, whose broken bytes become U+FFFD.
std::string encodeSaveValue(const Value& value) {
  // Indent -1 writes one compact line, and the false keeps non-ASCII characters as UTF-8 instead
  // of escaping them.
  return Encoder().encode(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// nullopt means the text could not be read; a stored undefined comes back as a Value, so callers
// must test the optional first.
std::optional<Value> decodeSaveValue(std::string_view text) {
  if (text.size() > kMaxSaveValueBytes || nestsDeeperThan(text, kMaxSaveValueDepth)) return std::nullopt;
  // With exceptions off, malformed JSON yields a discarded value, which the next line turns into
  // nullopt.
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return decode(j);
}

}  // namespace pikorin
