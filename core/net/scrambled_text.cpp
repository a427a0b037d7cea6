/*
 * Packs a short value as Base64 of seven random characters, the plain text and the key, and
 * unpacks it again. Encrypt joins the three and encodes them; Decrypt decodes to UTF-8 text, drops
 * seven characters and cuts the key out wherever it stands. Both go through Base64_2, whose
 * decoder looks symbols up in a reverse table built from the same symbol string as the encoder's,
 * so the two cannot drift apart. Both sides must use the same key, or the key text stays in the
 * result.
 */
#include "core/net/scrambled_text.h"

#include <array>
#include <cstdint>


namespace pikorin {

namespace {

// Lies outside the table's indices 0 to 64, so it cannot be mistaken for a symbol or padding.
constexpr std::uint8_t kNoSymbol = 0xFF;
// Must equal the index of "=" in the table, since the reverse table yields that index for it.
constexpr std::uint8_t kPad = 64;

constexpr std::array<std::uint8_t, 256> makeReverseTable() {
  std::array<std::uint8_t, 256> reverse{};
  for (auto& r : reverse) r = kNoSymbol;
  for (std::size_t i = 0; i < Base64_2::table.size(); ++i)
    reverse[static_cast<unsigned char>(Base64_2::table[i])] = static_cast<std::uint8_t>(i);
  return reverse;
}
constexpr std::array<std::uint8_t, 256> kReverse = makeReverseTable();

std::string encodeBytes(const std::uint8_t* data, std::size_t size) {
  std::string out;
  // Rounds up to whole groups: 1 to 3 bytes take 4 symbols, 4 bytes take 8.
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    const std::size_t left = size - i;
    // Missing bytes count as zero bits. For "M" (0x4D) the group is 0x4D0000, whose first two
    // indices are 19 and 16, giving "TQ==".
    const std::uint32_t group = (std::uint32_t{data[i]} << 16) |
                                (left > 1 ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                (left > 2 ? std::uint32_t{data[i + 2]} : 0);
    out += Base64_2::table[(group >> 18) & 63];
    out += Base64_2::table[(group >> 12) & 63];
    out += left > 1 ? Base64_2::table[(group >> 6) & 63] : '=';
    out += left > 2 ? Base64_2::table[group & 63] : '=';
  }
  return out;
}

// Decodes strictly; false for anything that is not well-formed Base64.
bool decodeBytes(std::string_view in, Bytes& out) {
  // Whole groups are required, which also keeps in[i + k] within the input.
  if (in.empty() || in.size() % 4 != 0) return false;
  out.reserve(in.size() / 4 * 3);
  for (std::size_t i = 0; i < in.size(); i += 4) {
    std::uint8_t s[4];
    for (int k = 0; k < 4; ++k) {
      s[k] = kReverse[static_cast<unsigned char>(in[i + k])];
      if (s[k] == kNoSymbol) return false;
    }
    const bool last = i + 4 == in.size();
    // Padding only closes the last group, and "=" is never followed by a symbol.
    if (s[0] == kPad || s[1] == kPad) return false;
    if (s[2] == kPad && s[3] != kPad) return false;
    if ((s[2] == kPad || s[3] == kPad) && !last) return false;
    // Padding adds no bits. "TQ==" gives 19 and 16, so the group is 0x4D0000 and one byte, 0x4D,
    // comes out.
    const std::uint32_t group = (std::uint32_t{s[0]} << 18) | (std::uint32_t{s[1]} << 12) |
                                (s[2] == kPad ? 0 : std::uint32_t{s[2]} << 6) |
                                (s[3] == kPad ? 0 : std::uint32_t{s[3]});
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (s[2] != kPad) out.push_back(static_cast<std::uint8_t>(group >> 8));
    if (s[3] != kPad) out.push_back(static_cast<std::uint8_t>(group));
  }
  return true;
}

// The length of the well-formed UTF-8 sequence at bytes[i], or 0 when none starts there.
std::size_t utf8SequenceLength(const Bytes& b, std::size_t i) {
  const std::uint8_t c = b[i];
  if (c < 0x80) return 1;
  std::size_t len;
  std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must precede the reads below, since a sequence cut off at the end would be read past the
  // buffer.
  if (i + len > b.size()) return 0;
  if (b[i + 1] < lo || b[i + 1] > hi) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if ((b[i + k] & 0xC0) != 0x80) return 0;
  return len;
}

std::string bytesToUtf8Text(const Bytes& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t len = utf8SequenceLength(bytes, i);
    if (len == 0) {
      text += "\xEF\xBF\xBD";
      // Moves on by one byte, so a valid character right after a broken one survives. A cut-off E3
      // 81 gives two replacement characters.
      ++i;
      continue;
    }
    text.append(reinterpret_cast<const char*>(bytes.data() + i), len);
    i += len;
  }
  return text;
}

// Skips count characters of well-formed UTF-8 text.
std::string_view dropCharacters(std::string_view text, std::size_t count) {
  // Counts characters, not bytes: a lead byte is taken together with its continuation bytes. Text
  // with fewer than count characters gives an empty view.
  std::size_t i = 0;
  for (; count > 0 && i < text.size(); --count) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(i);
}

constexpr std::string_view kLeadSymbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
constexpr std::size_t kLeadLength = 7;

}  // namespace

std::string Base64_2::encode(std::string_view text) {
  return encodeBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string Base64_2::decode(std::string_view base64) {
  return bytesToUtf8Text(decodeToByteArray(base64));
}

std::string Base64_2::encodeByteArray(const Bytes& bytes) {
  return encodeBytes(bytes.data(), bytes.size());
}

Bytes Base64_2::decodeToByteArray(std::string_view base64) {
  Bytes out;
  // A failure in a later group leaves earlier bytes in out, so they are dropped to give all or
  // nothing.
  if (!decodeBytes(base64, out)) out.clear();
  return out;
}

std::string Encrypt(std::string_view plain, std::string_view key, RandomSource& random) {
  std::string joined;
  joined.reserve(kLeadLength + plain.size() + key.size());
  for (std::size_t i = 0; i < kLeadLength; ++i) {
    auto pick = static_cast<std::size_t>(static_cast<double>(kLeadSymbols.size()) * random.next());
    // The index would otherwise be 61, one past the last symbol.
    if (pick >= kLeadSymbols.size()) pick = kLeadSymbols.size() - 1;  // a source that gives 1.0
    joined += kLeadSymbols[pick];
  }
  joined += plain;
  joined += key;
  return Base64_2::encode(joined);
}

std::string Decrypt(std::string_view scrambled, std::string_view key) {
  const std::string decoded = Base64_2::decode(scrambled);
  const std::string_view rest = dropCharacters(decoded, kLeadLength);
  // An empty key matches at every position without moving i, so the loop below would never end.
  if (key.empty()) return std::string(rest);
  std::string plain;
  plain.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size();) {
    if (rest.compare(i, key.size(), key) == 0) {
      // Continues after the match without looking back: with key "xy", "12xy" gives "12", but
      // "xxyy" gives "xy". A plain text that contains the key loses that part too.
      i += key.size();
    } else {
      plain += rest[i++];
    }
  }
  return plain;
}

}  // namespace pikorin
