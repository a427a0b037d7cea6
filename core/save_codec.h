#pragma once
// One stored value as the JSON text of its row in the save file, and back.
//
// The text is plain JSON wherever JSON can say it, so a player can read the file with the sqlite3
// tool: null, booleans, texts, lists, records as objects, finite numbers (whole numbers without a
// fraction). What JSON cannot say is written as an object of exactly one tag field:
//   {"$number": "NaN"}, {"$number": "Infinity"}, {"$number": "-Infinity"}
//   {"$bytes": "<Base64>"}             a byte array
//   {"$undefined": true}               an absent value kept inside a list or a record, or a key
//                                      stored as absent
//   {"$textBytes": "<Base64>"}         a text whose bytes are not valid UTF-8
// So that a record's own field can never pass for a tag, every field name of a record that starts
// with "$" is written with one more "$" in front ("$bytes" becomes "$$bytes") and read back without.
// A field name that is not valid UTF-8 is written with U+FFFD in place of its broken bytes.
//
// Lists and records are written by value: two keys sharing one list read back as two lists, and a
// container that holds itself is cut at the repeat (written as null, with a trace line), and so
// is a container nested deeper than the reader takes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace pikorin {

std::string encodeSaveValue(const Value& value);

// Far beyond anything the game stores (its deepest values are records of lists); a row past
// either limit can only be damage, and refusing it early keeps a hostile file from overflowing
// the stack or stalling the start.
constexpr std::size_t kMaxSaveValueDepth = 256;
constexpr std::size_t kMaxSaveValueBytes = 16 * 1024 * 1024;

// Nothing when the text is no JSON, uses a tag wrongly, nests lists and records deeper than
// kMaxSaveValueDepth or is longer than kMaxSaveValueBytes.
std::optional<Value> decodeSaveValue(std::string_view text);

}  // namespace pikorin
