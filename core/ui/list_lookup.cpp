/*
 * Scans a list front to back for the first record whose field matches, under a comparison that
 * settles type differences first and compares as numbers last.
 */
#include "core/ui/list_lookup.h"

namespace pikorin {

bool looseEquals(const Value& a, const Value& b) {
  if (a.type() == b.type()) return a == b;
  const auto absent = [](const Value& v) { return v.isUndefined() || v.isNull(); };
  if (absent(a) || absent(b)) return absent(a) && absent(b);
  // A boolean becomes a number and goes round again, so true against the text "1" ends in the
  // number and text test below.
  if (a.isBool()) return looseEquals(Value(a.toNumber()), b);
  if (b.isBool()) return looseEquals(a, Value(b.toNumber()));
  if ((a.isNumber() && b.isText()) || (a.isText() && b.isNumber())) return a.toNumber() == b.toNumber();
  return false;
}

Value getArrayData(const Value& list, std::string_view field, const Value& value) {
  if (!list.isList()) return nullptr;
  for (const Value& item : list.asList())
    if (looseEquals(item[field], value)) return item;
  return nullptr;
}

}  // namespace pikorin
