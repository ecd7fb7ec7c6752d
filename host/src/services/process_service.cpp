/*
 * Supplies the real ProcessActions and turns process.restart and process.exit into answers whose
 * action runs afterwards. The real actions capture the arguments and the program's resolved file
 * once, at construction. call checks a restart's feasibility before answering, then returns a null
 * result together with a closure that performs the step.
 */
#include "services/process_service.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace inkwarden {

namespace {

std::filesystem::path resolveSelf() {
  std::error_code error;
  // The /proc/self/exe link names the running file; if it cannot be read the path is empty, which
  // canRestart rejects.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

class RealProcessActions final : public ProcessActions {
 public:
  // Owned copies give execv stable, writable argument buffers later.
  RealProcessActions(int argc, char** argv) : arguments_(argv, argv + argc), program_(resolveSelf()) {}

  std::filesystem::path programFile() const override { return program_; }

  Status canRestart() override {
    if (program_.empty()) return Error::failed("cannot restart: the program file is unknown");
    if (::access(program_.c_str(), X_OK) != 0)
      return Error::failed("cannot restart: " + program_.string() + ": " + std::strerror(errno));
    return success();
  }

  void restart() override {
    std::vector<char*> argv;
    for (auto& argument : arguments_) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // execv discards unflushed stdio buffers, so they are written first; exit flushes for the same
    // reason, since _exit skips it.
    std::fflush(nullptr);
    ::execv(program_.c_str(), argv.data());
    // Reached only when execv returned, so the process keeps running.
    std::fprintf(stderr, "Inkwarden: restart failed: %s\n", std::strerror(errno));
  }

  void exit(int status) override {
    std::fflush(nullptr);
    ::_exit(status);
  }

 private:
  std::vector<std::string> arguments_;
  std::filesystem::path program_;
};

}  // namespace

std::unique_ptr<ProcessActions> realProcessActions(int argc, char** argv) {
  return std::make_unique<RealProcessActions>(argc, argv);
}

CallResult ProcessService::call(const Call& call) {
  // The closures hold their own shared_ptr, keeping the actions alive until the deferred step has
  // run.
  auto actions = actions_;
  if (call.operation == "restart") {
    if (auto possible = actions->canRestart(); !possible) return possible.error();
    return Output{Json(nullptr), [actions] { actions->restart(); }};
  }
  if (call.operation == "exit") {
    int status = 0;
    // A missing or null code means status 0.
    if (auto it = call.args.find("code"); it != call.args.end() && !it->is_null()) {
      if (!it->is_number_integer()) return Error::badArguments("argument code must be a whole number");
      status = it->get<int>();
    }
    return Output{Json(nullptr), [actions, status] { actions->exit(status); }};
  }
  return Error::failed("unknown operation: process." + call.operation);
}

}  // namespace inkwarden
