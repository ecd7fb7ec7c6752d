// One bridge call on its way from the router to a service, and what comes back.
#pragma once

#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "core/event_stream.h"
#include "core/result.h"

namespace inkwarden {

using Json = nlohmann::json;

// Which paths a permission lets a file operation reach.
enum class PathScope {
  None,       // no path at all
  Documents,  // the Documents folder and everything below it
};

struct Call {
  Call() = default;
  Call(std::string service, std::string operation, Json args = Json::object(), std::string bytes = {},
       PathScope scope = PathScope::None)
      : service(std::move(service)),
        operation(std::move(operation)),
        args(std::move(args)),
        bytes(std::move(bytes)),
        scope(scope) {}

  std::string service;
  std::string operation;
  Json args = Json::object();
  std::string bytes;  // raw body of byte-carrying calls (files/writeFile)
  PathScope scope = PathScope::None;
};

// Raw bytes as the result of a call (files/readFile).
struct Bytes {
  std::string data;
};

struct Output {
  // JSON, raw bytes, or JSON lines that keep coming while the work goes on.
  std::variant<Json, Bytes, EventStream> value = Json(nullptr);
  // Runs once the response has reached the peer (process/restart re-executes only then).
  std::function<void()> afterSent;
};

using CallResult = Result<Output>;
using Done = std::function<void(CallResult)>;

inline CallResult jsonResult(Json value) { return Output{std::move(value), {}}; }

// Runs a service operation; an exception that escapes it becomes a failure, never a dead worker thread.
template <typename Operation>
CallResult guarded(Operation&& operation) {
  try {
    return operation();
  } catch (const std::exception& e) {
    return Error::failed(e.what());
  }
}

}  // namespace inkwarden
