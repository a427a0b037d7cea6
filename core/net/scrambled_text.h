#pragma once
// The scrambled form in which a few short values (scores, server times) travel between the game
// and its server: standard Base64 of seven random characters, the plain text and the shared text
// key. It keeps the values from travelling as plain numbers; it is not encryption.

#include <string>
#include <string_view>

#include "core/random.h"
#include "core/value.h"

namespace pikorin {

// The standard Base64 codec (RFC 4648, section 4: "+" and "/", "=" padding, no line breaks).
// Reading is strict: input that is empty, not a multiple of four long, holds a symbol outside the
// table or "=" anywhere but at the end gives nothing back, never an error and never a read outside
// the input.
class Base64_2 {
 public:
  Base64_2() = delete;
  static constexpr const char* version = "1.0.0";
  // The 64 symbols in standard order, then "=" at index 64.
  static constexpr std::string_view table =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

  static std::string encode(std::string_view text);
  // The decoded bytes read as UTF-8; a broken sequence reads as U+FFFD.
  static std::string decode(std::string_view base64);
  static std::string encodeByteArray(const Bytes& bytes);
  static Bytes decodeToByteArray(std::string_view base64);
};

// Makes the scrambled text of plain; the seven leading characters come from random.
std::string Encrypt(std::string_view plain, std::string_view key, RandomSource& random);
// Reads a scrambled text: decodes it, drops the first seven characters and removes every
// occurrence of key. Malformed input gives the empty text.
std::string Decrypt(std::string_view scrambled, std::string_view key);

}  // namespace pikorin
