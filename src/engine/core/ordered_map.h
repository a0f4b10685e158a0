#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lark::inline engine {

// A small map that iterates in the order its keys were first added. Look-up is linear, and adding or removing a key
// invalidates references.
template <typename Key, typename Value>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Set(entry.first, entry.second);
  }

  // Null for a missing key.
  Value* Find(const auto& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
  const Value* Find(const auto& key) const {
    for (const Entry& entry : _entries) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  bool Contains(const auto& key) const { return Find(key) != nullptr; }

  // Throws for a missing key.
  Value& At(const auto& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }
  const Value& At(const auto& key) const {
    if (const Value* value = Find(key)) return *value;
    throw std::out_of_range("Missing key" + Describe(key));
  }

  Value& operator[](const Key& key) {
    if (Value* value = Find(key)) return *value;
    return _entries.emplace_back(key, Value{}).second;
  }

  // For a key that is already there, Set replaces the value, TryAdd keeps it and answers false, and Add throws.
  void Set(Key key, Value value) {
    if (Value* existing = Find(key)) {
      *existing = std::move(value);
    } else {
      _entries.emplace_back(std::move(key), std::move(value));
    }
  }
  bool TryAdd(Key key, Value value) {
    if (Contains(key)) return false;
    _entries.emplace_back(std::move(key), std::move(value));
    return true;
  }
  void Add(const Key& key, Value value) {
    if (!TryAdd(key, std::move(value))) throw std::invalid_argument("Duplicate key" + Describe(key));
  }

  bool Remove(const auto& key) {
    const auto entry = std::find_if(begin(), end(), [&](const Entry& candidate) { return candidate.first == key; });
    if (entry == end()) return false;
    _entries.erase(entry);
    return true;
  }

  void clear() { _entries.clear(); }
  bool empty() const { return _entries.empty(); }
  std::size_t size() const { return _entries.size(); }
  auto begin() { return _entries.begin(); }
  auto end() { return _entries.end(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

  bool operator==(const OrderedMap&) const = default;

 private:
  template <typename Lookup>
  static std::string Describe(const Lookup& key) {
    if constexpr (std::is_constructible_v<std::string, const Lookup&>) return ": " + std::string(key);
    return "";
  }

  std::vector<Entry> _entries;
};

}  // namespace lark::inline engine
