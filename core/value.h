#pragma once
// Dynamic values as the save store and the game's records hold them: nothing (absent), null,
// booleans, double numbers, texts, lists, records and byte arrays. Lists, records and byte arrays
// are shared by reference: a copy of a Value names the same container, so a list loaded from the
// store and changed in place is the stored list.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace pikorin {

class Value;
class Record;
using List = std::vector<Value>;
using Bytes = std::vector<std::uint8_t>;
using ListRef = std::shared_ptr<List>;
using RecordRef = std::shared_ptr<Record>;
using BytesRef = std::shared_ptr<Bytes>;

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};

class Value {
 public:
  enum class Type { Undefined, Null, Bool, Number, Text, List, Record, Bytes };

  Value() = default;
  Value(Undefined) {}
  Value(std::nullptr_t) : v_(Null{}) {}
  Value(Null) : v_(Null{}) {}
  Value(bool b) : v_(b) {}
  template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool> && !std::is_same_v<N, char>)
  Value(N n) : v_(static_cast<double>(n)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(ListRef l);
  Value(RecordRef r);
  Value(BytesRef b);

  // New containers.
  static Value list(std::initializer_list<Value> items = {});
  static Value record(std::initializer_list<std::pair<std::string, Value>> fields = {});
  static Value bytes(Bytes data = {});

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isUndefined() const { return type() == Type::Undefined; }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isNumber() const { return type() == Type::Number; }
  bool isText() const { return type() == Type::Text; }
  bool isList() const { return type() == Type::List; }
  bool isRecord() const { return type() == Type::Record; }
  bool isBytes() const { return type() == Type::Bytes; }

  // Falsy: absent, null, false, 0, NaN and the empty text. Everything else, containers included, is truthy.
  bool truthy() const;
  explicit operator bool() const { return truthy(); }

  // The value read as a number: texts by the usual literal rules ("5" 5, " 1e3 " 1000, "" 0,
  // "abc" NaN), true 1, false and null 0, absent and containers NaN.
  double toNumber() const;
  // toNumber() as a signed 32-bit integer: fraction cut toward zero, wrapping modulo 2^32, NaN 0.
  std::int32_t toInt32() const;
  // The value as text: numbers in their shortest round-trip form ("1.5", "1e+21", "NaN"),
  // "true"/"false", "null", "undefined", lists joined by ",", records "[object Object]".
  std::string toText() const;

  // Direct access; the caller has checked the type.
  bool asBool() const { return std::get<bool>(v_); }
  double asNumber() const { return std::get<double>(v_); }
  const std::string& asText() const { return std::get<std::string>(v_); }
  List& asList() const { return *std::get<ListRef>(v_); }
  Record& asRecord() const { return *std::get<RecordRef>(v_); }
  Bytes& asBytes() const { return *std::get<BytesRef>(v_); }
  const ListRef& listRef() const { return std::get<ListRef>(v_); }
  const RecordRef& recordRef() const { return std::get<RecordRef>(v_); }
  const BytesRef& bytesRef() const { return std::get<BytesRef>(v_); }

  // A field of a record; absent for a missing field or a value that is no record.
  const Value& operator[](std::string_view field) const;

  // Strict equality: scalars by value (NaN equals nothing), containers by identity.
  friend bool operator==(const Value& a, const Value& b);
  // Structural equality: containers compared by contents, NaN equal to NaN.
  static bool deepEquals(const Value& a, const Value& b);

 private:
  std::variant<Undefined, Null, bool, double, std::string, ListRef, RecordRef, BytesRef> v_;
};

// A record keeps its fields in insertion order, like the game's plain objects.
class Record {
 public:
  using Field = std::pair<std::string, Value>;

  Record() = default;
  Record(std::initializer_list<Field> fields);

  bool has(std::string_view key) const { return find(key) != nullptr; }
  const Value& get(std::string_view key) const;
  Value* find(std::string_view key);
  const Value* find(std::string_view key) const;
  // Sets an existing field in place or appends a new one.
  void set(std::string_view key, Value value);
  bool erase(std::string_view key);

  std::size_t size() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }
  auto begin() { return fields_.begin(); }
  auto end() { return fields_.end(); }

 private:
  std::vector<Field> fields_;
};

// The absent value, for returning by reference.
const Value& undefinedValue();

}  // namespace pikorin
