#pragma once
// A JSON text written piece by piece: the C interface's answers. Written
// here, not taken from a JSON library: the interface only ever writes
// JSON (its callers parse it with their own JSON.parse), and this is all of
// it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talbrix::capi {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of the object being written.
  JsonWriter& Key(std::string_view name);
  // A string: quotes, backslashes and control characters escaped, every
  // other byte (UTF-8) as it is.
  JsonWriter& String(std::string_view text);
  JsonWriter& Number(std::int64_t value);
  JsonWriter& Bool(bool value);

  // The text written so far.
  [[nodiscard]] const std::string& Text() const { return out_; }

 private:
  void BeforeValue();

  std::string out_;
  std::vector<bool> empty_;  // per open object or array: nothing in it yet
  bool afterKey_ = false;
};

}  // namespace talbrix::capi
