// The native services the bridge reaches: database, files, downloads, path, app, window, process,
// credentials, http (the AI services), updater, backup, opener, spelling.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/call.h"
#include "core/folders.h"
#include "core/window_control.h"
#include "services/database_guard.h"
#include "services/process_service.h"

namespace inkwarden {

class BackupService;
class CredentialsService;
class DatabaseService;
class UpdaterService;
class DownloadsService;
class HttpService;
class FilesService;
class WindowService;
class ProcessService;
class SpellingService;
class PathService;
class WorkerPool;

class Services {
 public:
  // `database` changes only in the benchmark that measures what the database's guards cost.
  Services(Folders folders, std::unique_ptr<ProcessActions> process,
           DatabaseGuards database = DatabaseGuards::On);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The window adapter attaches its WindowControl once the window exists (nullptr detaches);
  // without one, window operations fail with "no window in serve mode".
  void attachWindow(std::shared_ptr<WindowControl> window);

  // Runs the call off the caller's thread; `done` runs exactly once, on a worker thread (or at once
  // for a call refused before it starts). The call has already passed the permission tables.
  void dispatch(Call call, Done done);

  // Finishes the calls already queued, then stops the workers; later calls fail. Idempotent.
  void shutdown();

  const Folders& folders() const { return folders_; }

 private:
  CallResult runOnWorker(const Call& call);

  Folders folders_;
  std::once_flag shutdownOnce_;
  std::unique_ptr<DatabaseService> database_;
  std::unique_ptr<FilesService> files_;
  std::unique_ptr<DownloadsService> downloads_;
  std::unique_ptr<PathService> path_;
  std::unique_ptr<WindowService> window_;
  std::unique_ptr<ProcessService> process_;
  std::unique_ptr<CredentialsService> credentials_;
  std::unique_ptr<HttpService> http_;
  std::unique_ptr<UpdaterService> updater_;
  std::unique_ptr<BackupService> backup_;
  std::unique_ptr<SpellingService> spelling_;
  std::unique_ptr<WorkerPool> pool_;
  // Calls that wait on something outside the program (an AI service, the keyring's unlock prompt) run
  // here, so they never hold up file or window calls.
  std::unique_ptr<WorkerPool> outsidePool_;
};

}  // namespace inkwarden
