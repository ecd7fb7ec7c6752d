// Errors as values: every fallible step of the bridge returns a Result, never throws.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace inkwarden {

// How a failure reaches the caller; the router turns each kind into its HTTP status.
enum class ErrorKind {
  BadArguments,   // 400
  NotAuthorised,  // 401
  NotAllowed,     // 403
  ForbiddenPath,  // 403
  NotFound,       // 404: an ordinary outcome (a picture whose file was deleted), not a failure of the host
  Failed,         // 500
};

struct Error {
  ErrorKind kind = ErrorKind::Failed;
  std::string message;

  static Error badArguments(std::string message) { return {ErrorKind::BadArguments, std::move(message)}; }
  static Error notAllowed(const std::string& service, const std::string& operation) {
    return {ErrorKind::NotAllowed, "not allowed: " + service + "." + operation};
  }
  static Error forbiddenPath(const std::string& path) {
    return {ErrorKind::ForbiddenPath, "forbidden path: " + path};
  }
  static Error notFound(std::string message) { return {ErrorKind::NotFound, std::move(message)}; }
  static Error failed(std::string message) { return {ErrorKind::Failed, std::move(message)}; }
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }

  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// A Result that carries no value on success.
using Status = Result<std::monostate>;
inline Status success() { return std::monostate{}; }

}  // namespace inkwarden
