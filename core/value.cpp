/*
 * Converts, compares and looks up dynamic values. Each conversion switches on the type tag of the
 * variant inside the Value. Containers sit behind shared pointers, so plain equality sees identity
 * while deepEquals walks the contents. Records are vectors of pairs searched from the front, and a
 * missing field comes back as the one shared undefined value, so lookups can be chained without a
 * check at each step.
 */
#include "core/value.h"

#include <cmath>
#include <limits>

#include "core/number_text.h"

namespace pikorin {

// The pointer must not be null: type() would still say List, and asList() dereferences it
// unchecked. The same holds for records and byte arrays.
Value::Value(ListRef l) : v_(std::move(l)) {}
Value::Value(RecordRef r) : v_(std::move(r)) {}
Value::Value(BytesRef b) : v_(std::move(b)) {}

Value Value::list(std::initializer_list<Value> items) { return Value(std::make_shared<List>(items)); }

Value Value::record(std::initializer_list<std::pair<std::string, Value>> fields) {
  return Value(std::make_shared<Record>(fields));
}

Value Value::bytes(Bytes data) { return Value(std::make_shared<Bytes>(std::move(data))); }

bool Value::truthy() const {
  switch (type()) {
    case Type::Undefined:
    case Type::Null: return false;
    case Type::Bool: return asBool();
    case Type::Number: return asNumber() != 0 && !std::isnan(asNumber());
    case Type::Text: return !asText().empty();
    default: return true;
  }
}

double Value::toNumber() const {
  switch (type()) {
    case Type::Null: return 0;
    case Type::Bool: return asBool() ? 1 : 0;
    case Type::Number: return asNumber();
    case Type::Text: return textToNumber(asText());
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

// The namespace is spelled out because the member of the same name hides the free function here.
std::int32_t Value::toInt32() const { return pikorin::toInt32(toNumber()); }

std::string Value::toText() const {
  switch (type()) {
    case Type::Undefined: return "undefined";
    case Type::Null: return "null";
    case Type::Bool: return asBool() ? "true" : "false";
    case Type::Number: return numberToText(asNumber());
    case Type::Text: return asText();
    case Type::List: {
      std::string out;
      bool first = true;
      for (const Value& item : asList()) {
        if (!first) out += ',';
        first = false;
        // Absent and null items leave their place empty, and nested lists flatten: [1, null, [2,
        // 3]] gives "1,,2,3".
        if (!item.isUndefined() && !item.isNull()) out += item.toText();
      }
      return out;
    }
    case Type::Record: return "[object Object]";
    case Type::Bytes: return std::string(asBytes().begin(), asBytes().end());
  }
  return {};
}

const Value& Value::operator[](std::string_view field) const {
  // The reference points into the record, so it holds only until that record gains or loses
  // fields.
  return isRecord() ? asRecord().get(field) : undefinedValue();
}

bool operator==(const Value& a, const Value& b) {
  if (a.type() != b.type()) return false;
  if (a.isNumber()) return a.asNumber() == b.asNumber();
  return a.v_ == b.v_;  // containers compare their shared pointers: identity
}

bool Value::deepEquals(const Value& a, const Value& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Type::Number:
      return a.asNumber() == b.asNumber() || (std::isnan(a.asNumber()) && std::isnan(b.asNumber()));
    case Type::List: {
      const List& x = a.asList();
      const List& y = b.asList();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!deepEquals(x[i], y[i])) return false;
      return true;
    }
    case Type::Record: {
      const Record& x = a.asRecord();
      const Record& y = b.asRecord();
      if (x.size() != y.size()) return false;
      // Field order does not count. With equal sizes and the unique keys that set() keeps, finding
      // each key of x in y is enough: {a:1, b:2} equals {b:2, a:1}.
      for (const auto& [key, value] : x) {
        const Value* other = y.find(key);
        if (!other || !deepEquals(value, *other)) return false;
      }
      return true;
    }
    case Type::Bytes: return a.asBytes() == b.asBytes();
    default: return a == b;
  }
}

Record::Record(std::initializer_list<Field> fields) {
  // Going through set() keeps keys unique: a repeated key stays at its first position with its
  // last value.
  for (const auto& [key, value] : fields) set(key, value);
}

const Value& Record::get(std::string_view key) const {
  const Value* v = find(key);
  return v ? *v : undefinedValue();
}

Value* Record::find(std::string_view key) {
  for (auto& field : fields_)
    if (field.first == key) return &field.second;
  return nullptr;
}

const Value* Record::find(std::string_view key) const { return const_cast<Record*>(this)->find(key); }

void Record::set(std::string_view key, Value value) {
  if (Value* existing = find(key)) {
    *existing = std::move(value);
    return;
  }
  // Appending may move the whole vector, so pointers from find() and references from get() do not
  // outlive it.
  fields_.emplace_back(std::string(key), std::move(value));
}

bool Record::erase(std::string_view key) {
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    if (it->first == key) {
      fields_.erase(it);
      return true;
    }
  }
  return false;
}

const Value& undefinedValue() {
  static const Value kUndefined;
  return kUndefined;
}

}  // namespace pikorin
