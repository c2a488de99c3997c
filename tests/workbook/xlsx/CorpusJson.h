#pragma once
// Just enough JSON to read the corpus's .expected.json files: objects keep their members in
// document order; numbers are kept as their text.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wv::test {

struct TJson {
  enum TKind { jNull, jBool, jNumber, jString, jArray, jObject } Kind = jNull;
  std::string Text; // string value, number text, "true"/"false"
  std::vector<TJson> Items;      // array items, or the values of an object's members
  std::vector<std::string> Keys; // an object's member names, one per item

  const TJson* Find(std::string_view key) const;
};

// Raises std::runtime_error on text that is not JSON.
TJson ParseJson(std::string_view text);

} // namespace wv::test
