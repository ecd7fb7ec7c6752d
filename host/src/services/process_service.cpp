#include "services/process_service.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace inkwarden {

namespace {

constexpr const char* kSelf = "/proc/self/exe";

class RealProcessActions final : public ProcessActions {
 public:
  RealProcessActions(int argc, char** argv) : arguments_(argv, argv + argc) {}

  Status canRestart() override {
    if (::access(kSelf, X_OK) != 0)
      return Error::failed(std::string("cannot restart: ") + kSelf + ": " + std::strerror(errno));
    return success();
  }

  void restart() override {
    std::vector<char*> argv;
    for (auto& argument : arguments_) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(kSelf, argv.data());
    std::fprintf(stderr, "Inkwarden: restart failed: %s\n", std::strerror(errno));
  }

  void exit(int status) override {
    std::fflush(nullptr);
    ::_exit(status);
  }

 private:
  std::vector<std::string> arguments_;
};

}  // namespace

std::unique_ptr<ProcessActions> realProcessActions(int argc, char** argv) {
  return std::make_unique<RealProcessActions>(argc, argv);
}

CallResult ProcessService::call(const Call& call) {
  auto actions = actions_;
  if (call.operation == "restart") {
    if (auto possible = actions->canRestart(); !possible) return possible.error();
    return Output{Json(nullptr), [actions] { actions->restart(); }};
  }
  if (call.operation == "exit") {
    int status = 0;
    if (auto it = call.args.find("code"); it != call.args.end() && !it->is_null()) {
      if (!it->is_number_integer()) return Error::badArguments("argument code must be a whole number");
      status = it->get<int>();
    }
    return Output{Json(nullptr), [actions, status] { actions->exit(status); }};
  }
  return Error::failed("unknown operation: process." + call.operation);
}

}  // namespace inkwarden
