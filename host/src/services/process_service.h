// Restarting and ending the program, each only after the caller has its answer.
#pragma once

#include <filesystem>
#include <memory>

#include "core/call.h"

namespace inkwarden {

// What process/restart and process/exit do; tests replace it.
class ProcessActions {
 public:
  virtual ~ProcessActions() = default;
  // Checked before answering, so a restart that cannot happen fails instead of answering success.
  virtual Status canRestart() = 0;
  virtual void restart() = 0;
  virtual void exit(int status) = 0;
  // The running program's file, which an update replaces and a restart starts; empty when unknown.
  virtual std::filesystem::path programFile() const { return {}; }
};

// Re-executes the program file (resolved from /proc/self/exe at start, so a restart after an update
// starts the new file, not the replaced one) with the original arguments; ends the process with _exit.
std::unique_ptr<ProcessActions> realProcessActions(int argc, char** argv);

class ProcessService {
 public:
  explicit ProcessService(std::unique_ptr<ProcessActions> actions) : actions_(std::move(actions)) {}
  // restart {}, exit {code?}
  CallResult call(const Call& call);
  const ProcessActions& actions() const { return *actions_; }

 private:
  std::shared_ptr<ProcessActions> actions_;
};

}  // namespace inkwarden
