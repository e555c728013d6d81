#pragma once
// The one shape of a failure outside the model's run: an Error names the
// input and says what is wrong with it, and Result<T> holds either a value
// or such an Error. Every fallible operation of the libraries returns one;
// none throws.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace talbrix {

struct Error {
  std::string input;       // what was read or written: a file, an option, a field
  std::size_t line = 0;    // in a table: the physical line, from 1; 0 elsewhere
  std::size_t column = 0;  // in a table: the cell, from 1; 0 when not in a cell
  std::string columnName;  // the header's name of that column, when known
  std::string what;        // a sentence saying what is wrong
  int systemError = 0;     // the errno behind it, when the system refused
};

// The parts of `error` that are known, as "INPUT: line 7, column 3 (zone):
// WHAT"; "line 0" is never written.
std::string Describe(const Error& error);

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : held_(std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Result(Error error) : held_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const noexcept { return held_.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }

  // The value; only when ok().
  [[nodiscard]] T& value() & { return *std::get_if<0>(&held_); }
  [[nodiscard]] const T& value() const& { return *std::get_if<0>(&held_); }
  [[nodiscard]] T&& value() && { return std::move(*std::get_if<0>(&held_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The error; only when !ok().
  [[nodiscard]] const Error& error() const { return *std::get_if<1>(&held_); }
  [[nodiscard]] Error& error() { return *std::get_if<1>(&held_); }

 private:
  std::variant<T, Error> held_;
};

// The result of an operation that gives nothing but success or an Error.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const noexcept { return !error_.has_value(); }
  explicit operator bool() const noexcept { return ok(); }
  [[nodiscard]] const Error& error() const { return *error_; }
  [[nodiscard]] Error& error() { return *error_; }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace talbrix
