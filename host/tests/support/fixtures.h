// What several tests share: a small asset table, a fake process, and waiting for asynchronous answers.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_table.h"
#include "core/router.h"
#include "core/services.h"
#include "support/temp_folder.h"

namespace inkwarden::testing {

// Files compressed as the generator does, in a table the router can serve.
class FixtureAssets {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;
  explicit FixtureAssets(Files files);
  // The entries point into this object.
  FixtureAssets(const FixtureAssets&) = delete;
  FixtureAssets& operator=(const FixtureAssets&) = delete;
  const AssetTable& table() const { return table_; }

 private:
  std::vector<std::string> paths_;
  std::vector<AssetEntry> entries_;
  std::string blob_;
  AssetTable table_;
};

// The interface's routes in miniature.
FixtureAssets routeAssets();

class FakeProcess final : public ProcessActions {
 public:
  struct Counts {
    std::atomic<int> restarts{0};
    std::atomic<int> exits{0};
    std::atomic<int> lastStatus{-1};
  };
  explicit FakeProcess(std::shared_ptr<Counts> counts) : counts_(std::move(counts)) {}
  Status canRestart() override { return success(); }
  void restart() override { ++counts_->restarts; }
  void exit(int status) override {
    counts_->lastStatus = status;
    ++counts_->exits;
  }

 private:
  std::shared_ptr<Counts> counts_;
};

// A temporary home with its config and Documents folders, and Services over it.
struct ServicesInTempHome {
  TempFolder home;
  Folders folders{home / ".config/com.brelvik.inkwarden", home / "Documents", home / "Downloads"};
  std::shared_ptr<FakeProcess::Counts> process = std::make_shared<FakeProcess::Counts>();
  std::shared_ptr<Services> services =
      std::make_shared<Services>(folders, std::make_unique<FakeProcess>(process));
  ~ServicesInTempHome() { services->shutdown(); }
};

CallResult callAndWait(Services& services, Call call);
Response handleAndWait(const Router& router, Request request, const Caller& caller);

}  // namespace inkwarden::testing
