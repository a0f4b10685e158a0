// The fields of a stored record, named once in a walk that both writes the record and reads it back.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "engine/core/json.h"

namespace lark::inline framework {

// Leaves the field as it is when the member is absent or null; throws when it is of another kind.
template <class T>
void ReadField(const Json& object, const char* name, T& field) {
  Require(object.is_object(), "Expected an object with \"{}\"", name);
  const auto member = object.find(name);
  if (member != object.end() && !member->is_null()) field = member->template get<T>();
}

// A stored record names its members once, in a walk that both writing and reading take:
//
//   constexpr auto kFields = [](auto& record, auto& field) {
//     field("StartTime", record.startTime);
//     field.Number("Status", record.status, Status::Ended, "event status");  // an enum, as its number
//     field.List("Bots", record.bots, kBotFields);                           // objects with a walk of their own
//   };
//
// The members are written in the walk's order. An empty optional is written as null, and so is an empty list that is
// written with OrNull or List; reading leaves a field as it is where its member is absent or null. A fixed array takes
// as many of the stored numbers as it has room for.
class FieldWriter {
 public:
  explicit FieldWriter(Json& json) : _json(json) {}

  template <class T>
  void operator()(const char* name, const T& value) {
    _json[name] = value;
  }
  template <class T>
  void operator()(const char* name, const std::optional<T>& value) {
    _json[name] = value ? Json(*value) : Json();
  }
  template <class Enum>
  void Number(const char* name, Enum value, Enum /*last*/, const char* /*what*/) {
    _json[name] = static_cast<int>(value);
  }
  // An enum, as its number, that must be one of its named members.
  template <class Enum>
  void Member(const char* name, Enum value) {
    _json[name] = value;
  }
  template <class Enum>
  void Member(const char* name, const std::optional<Enum>& value) {
    _json[name] = value ? Json(*value) : Json();
  }
  // Members of the record gathered under one name.
  template <class Record, class Walk>
  void Object(const char* name, const Record& record, const Walk& walk) {
    _json[name] = WriteObject(record, walk);
  }
  template <class T>
  void OrNull(const char* name, const std::vector<T>& list) {
    _json[name] = list.empty() ? Json() : Json(list);
  }
  template <class T, class Walk>
  void List(const char* name, const std::optional<std::vector<T>>& list, const Walk& walk) {
    if (!list) return void(_json[name] = nullptr);
    Json items = Json::array();
    for (const T& item : *list) items.push_back(WriteObject(item, walk));
    _json[name] = std::move(items);
  }
  template <class T, class Walk>
  void List(const char* name, const std::vector<T>& list, const Walk& walk) {
    Json items;
    for (const T& item : list) items.push_back(WriteObject(item, walk));
    _json[name] = std::move(items);
  }

  template <class Record, class Walk>
  static Json WriteObject(const Record& record, const Walk& walk) {
    Json json = Json::object();
    FieldWriter writer(json);
    walk(record, writer);
    return json;
  }

 private:
  Json& _json;
};

class FieldReader {
 public:
  explicit FieldReader(const Json& json) : _json(json) {}

  template <class T>
  void operator()(const char* name, T& field) {
    ReadField(_json, name, field);
  }
  template <class T>
  void operator()(const char* name, std::optional<T>& field) {
    if (const Json* member = Find(name)) field = member->template get<T>();
  }
  template <class T, std::size_t N>
  void operator()(const char* name, std::array<T, N>& field) {
    std::vector<T> stored;
    ReadField(_json, name, stored);
    std::copy_n(stored.begin(), std::min(stored.size(), N), field.begin());
  }
  // A number outside 0 to `last` throws, naming `what`.
  template <class Enum>
  void Number(const char* name, Enum& field, Enum last, const char* what) {
    int number = 0;
    ReadField(_json, name, number);
    Require(number >= 0 && number <= static_cast<int>(last), "Unknown {} {}", what, number);
    field = static_cast<Enum>(number);
  }
  template <class Enum>
  void Member(const char* name, Enum& field) {
    ReadField(_json, name, field);
    Require(IsEnumMember(field), "{} cannot be {}", name, EnumName(field));
  }
  template <class Enum>
  void Member(const char* name, std::optional<Enum>& field) {
    if (Find(name)) Member(name, field.emplace());
  }
  // An absent or null object reads as an empty one.
  template <class Record, class Walk>
  void Object(const char* name, Record& record, const Walk& walk) {
    const Json* member = Find(name);
    const Json empty = Json::object();
    FieldReader reader(member ? *member : empty);
    walk(record, reader);
  }
  template <class T>
  void OrNull(const char* name, std::vector<T>& list) {
    ReadField(_json, name, list);
  }
  template <class T, class Walk>
  void List(const char* name, std::optional<std::vector<T>>& list, const Walk& walk) {
    const Json* member = Find(name);
    if (!member) return;
    std::vector<T>& items = list ? *list : list.emplace();
    for (const Json& item : *member) items.push_back(ReadObject<T>(item, walk));
  }
  template <class T, class Walk>
  void List(const char* name, std::vector<T>& list, const Walk& walk) {
    if (const Json* member = Find(name)) {
      for (const Json& item : *member) list.push_back(ReadObject<T>(item, walk));
    }
  }

  template <class Record, class Walk>
  static Record ReadObject(const Json& json, const Walk& walk) {
    Record record;
    FieldReader reader(json);
    walk(record, reader);
    return record;
  }

 private:
  const Json* Find(const char* name) const {
    Require(_json.is_object(), "Expected an object with \"{}\"", name);
    const auto member = _json.find(name);
    return member != _json.end() && !member->is_null() ? &*member : nullptr;
  }

  const Json& _json;
};

template <class Record, class Walk>
std::string WriteRecord(const Record& record, const Walk& walk) {
  return FieldWriter::WriteObject(record, walk).dump();
}

template <class Record, class Walk>
Record ReadRecord(const std::string& text, const Walk& walk) {
  return FieldReader::ReadObject<Record>(Json::parse(text), walk);
}

}  // namespace lark::inline framework
