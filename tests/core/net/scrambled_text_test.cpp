/*
 * Checks the Base64 codec and the text scrambling built on top of it. Encrypt joins seven random
 * symbols, the plain text and the key, and encodes the result; Decrypt decodes it, drops the first
 * seven characters and removes the key. The random source is passed in, so scripted or seeded
 * numbers make the results repeatable, and the last test goes through the game root, which takes
 * its key from the settings.
 */
#include "core/net/scrambled_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_root.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

constexpr std::string_view kKey = "abcdefghijKLMNOPQR9";  // 19 characters

// The lengths from one to six cover both kinds of padding: one byte left over gives "==", two give
// "=", and full groups of three give none.
TEST(Base64, Rfc4648Vectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64_2::encode(c.plain), c.encoded) << c.plain;
    EXPECT_EQ(Base64_2::decode(c.encoded), c.plain) << c.encoded;
  }
  EXPECT_EQ(Base64_2::encode(""), "");
}

// 256 bytes are 85 groups of three and one byte over, so the text ends in "==". The last eight
// symbols also contain "+" and "/", the two that differ between Base64 variants.
TEST(Base64, UsesTheStandardAlphabetForEveryByte) {
  Bytes all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  const std::string encoded = Base64_2::encodeByteArray(all);
  EXPECT_EQ(encoded.substr(0, 8), "AAECAwQF");
  EXPECT_EQ(encoded.substr(encoded.size() - 8), "/P3+/w==");
  EXPECT_EQ(Base64_2::decodeToByteArray(encoded), all);
  EXPECT_EQ(std::string(Base64_2::table.substr(62)), "+/=");
  EXPECT_STREQ(Base64_2::version, "1.0.0");
}

// One fault rejects the whole text: "Zm9vY" does not give the "foo" that its first four symbols
// hold. Spaces and line breaks are not skipped either.
TEST(Base64, MalformedInputGivesNothing) {
  const char* cases[] = {
      "",           // empty
      "Zg",         // not a multiple of four
      "Zm9vY",      // one symbol too many
      "Zm9v!A==",   // a symbol outside the table
      "Zm9v\nYg==", // a line break
      "Zm 9",       // a space
      "Z===",       // padding too early
      "=AAA",       // padding first
      "Zm=v",       // a symbol after padding
      "Zg==Zm9v",   // padding before the last group
      "Zg==Zg==",
  };
  for (const char* c : cases) {
    EXPECT_TRUE(Base64_2::decodeToByteArray(c).empty()) << '"' << c << '"';
    EXPECT_EQ(Base64_2::decode(c), "") << '"' << c << '"';
  }
}

// A sequence cut off at the end gives one replacement for each byte left, so the two bytes here
// become two characters.
TEST(Base64, DecodedBytesThatAreNoUtf8ReadAsReplacementCharacters) {
  EXPECT_EQ(Base64_2::decode(Base64_2::encodeByteArray({'a', 0xFF, 'b'})), "a\xEF\xBF\xBD" "b");
  // A sequence cut short at the end.
  EXPECT_EQ(Base64_2::decode(Base64_2::encodeByteArray({'x', 0xE4, 0xB8})),
            "x\xEF\xBF\xBD\xEF\xBF\xBD");
  const std::string japanese = "万億ピコりん";
  EXPECT_EQ(Base64_2::decode(Base64_2::encode(japanese)), japanese);
}

// Bytes that are no character (surrogates, overlong forms, past U+10FFFF) each read as U+FFFD
// and take none of their neighbours with them; the first and last characters of each range stay.
TEST(Base64, OnlyWellFormedUtf8ReadsAsCharacters) {
  // U+FFFD as UTF-8. Where a case is replaced, the count equals its number of bytes, and the "a"
  // and "b" around it must survive.
  const std::string kBad = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string bytes;
    int replaced;  // 0: the bytes read back as they are
  } cases[] = {
      {"surrogate U+D800", "\xED\xA0\x80", 3},
      {"surrogate U+DFFF", "\xED\xBF\xBF", 3},
      {"overlong three bytes", "\xE0\x80\x80", 3},
      {"overlong U+07FF", "\xE0\x9F\xBF", 3},
      {"overlong two bytes C0", "\xC0\x80", 2},
      {"overlong two bytes C1", "\xC1\xBF", 2},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", 4},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 4},
      {"lead byte F5", "\xF5\x80\x80\x80", 4},
      {"lone continuation", "\x80", 1},
      {"U+0080", "\xC2\x80", 0},
      {"U+0800", "\xE0\xA0\x80", 0},
      {"U+D7FF", "\xED\x9F\xBF", 0},
      {"U+E000", "\xEE\x80\x80", 0},
      {"U+10000", "\xF0\x90\x80\x80", 0},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", 0},
  };
  for (const Case& c : cases) {
    std::string expected = "a";
    if (c.replaced == 0) expected += c.bytes;
    for (int i = 0; i < c.replaced; ++i) expected += kBad;
    expected += "b";
    EXPECT_EQ(Base64_2::decode(Base64_2::encode("a" + c.bytes + "b")), expected) << c.name;
  }
}

// The last text contains the key itself. Reading removes every copy of the key and not just the
// one at the end, so only "xy" comes back.
TEST(ScrambledText, RoundTrips) {
  SeededRandom random(7);
  const std::string cases[] = {"", "0", "1700000000", "-12.5", "12万3456億", "a=b&c\nd",
                               std::string("x") + std::string(kKey) + "y"};
  for (const auto& plain : cases) {
    const std::string scrambled = Encrypt(plain, kKey, random);
    EXPECT_EQ(scrambled.size() % 4, 0u);
    std::string expected = plain;
    if (plain.find(kKey) != std::string::npos) expected = "xy";
    EXPECT_EQ(Decrypt(scrambled, kKey), expected) << plain;
  }
}

// Base64 writes four symbols for each started group of three bytes: 26 and 27 bytes need nine
// groups, or 36 symbols, while 28 and 29 need ten, or 40.
TEST(ScrambledText, LengthFollowsTheBytesOfThePlainText) {
  SeededRandom random(1);
  EXPECT_EQ(Encrypt("", kKey, random).size(), 36u);  // 7 + 0 + 19 = 26 bytes
  EXPECT_EQ(Encrypt("1", kKey, random).size(), 36u);
  EXPECT_EQ(Encrypt("12", kKey, random).size(), 40u);
  EXPECT_EQ(Encrypt("万", kKey, random).size(), 40u);  // three bytes
}

TEST(ScrambledText, LeadsWithSevenRandomSymbolsAndEndsWithTheKey) {
  // There are 26 + 26 + 9 = 61 symbols, with no zero among them. 0.5 gives index 30, which is 4
  // into the capitals, "E"; 0.999999 gives 60, the final "9".
  ScriptedRandom random({0.0, 0.999999, 0.5, 0.42, 0.1, 0.9, 0.75});
  const std::string joined = Base64_2::decode(Encrypt("42", kKey, random));
  // int(61 * r) into "a".."z", "A".."Z", "1".."9".
  EXPECT_EQ(joined, "a9Ezg3T42" + std::string(kKey));
}

// Both calls draw from the same generator, which has moved on by the second, so the leading
// symbols differ while the text read back is the same.
TEST(ScrambledText, TwoScramblingsOfOneTextDiffer) {
  SeededRandom random(3);
  const std::string a = Encrypt("1700000000", kKey, random);
  const std::string b = Encrypt("1700000000", kKey, random);
  EXPECT_NE(a, b);
  EXPECT_EQ(Decrypt(a, kKey), Decrypt(b, kKey));
}

// A text without the key is read as it stands once seven characters are gone. One shorter than
// that, or one that is not Base64, gives "".
TEST(ScrambledText, ReadingChecksNeitherLeadNorKey) {
  EXPECT_EQ(Decrypt(Base64_2::encode("1234567hello"), kKey), "hello");
  EXPECT_EQ(Decrypt(Base64_2::encode("12345"), kKey), "");
  EXPECT_EQ(Decrypt("not base64!", kKey), "");
  EXPECT_EQ(Decrypt("", kKey), "");
}

// The root takes the number as it is and scrambles its decimal text. When another key was used,
// reading finds no copy of its own key to remove, so the foreign one stays attached to the "7".
TEST(ScrambledText, RootScramblesWithTheSettingsKey) {
  Settings settings;
  settings.encryptKey = std::string(kKey);
  testing::RootHarness h{{.deviceLanguage = "en-US", .onDisk = false, .settings = settings}};
  GameRoot& root = h.root();
  RandomSource& random = h.random;
  const std::string scrambled = root.server.Encrypt(1700000000);
  EXPECT_EQ(Decrypt(scrambled, kKey), "1700000000");
  EXPECT_EQ(root.server.Decrypt(scrambled), "1700000000");
  EXPECT_EQ(root.server.Decrypt(Encrypt("7", "another key 19 char", random)), "7another key 19 char");
}

}  // namespace
}  // namespace pikorin
