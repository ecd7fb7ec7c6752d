#include "core/services.h"

#include "core/endpoints.h"
#include "core/workers.h"
#include "services/app_service.h"
#include "services/backup_service.h"
#include "services/credentials_service.h"
#include "services/database_service.h"
#include "services/downloads_service.h"
#include "services/files_service.h"
#include "services/http_service.h"
#include "services/opener_service.h"
#include "services/path_service.h"
#include "services/updater_service.h"
#include "services/spelling_service.h"
#include "services/window_service.h"

namespace inkwarden {

namespace {
// Files and window calls may block (disk, the window's main loop); a few threads keep them from queuing.
constexpr unsigned kWorkers = 4;
// AI requests may take their full two minutes; a few can run side by side.
constexpr unsigned kOutsideWorkers = 4;

bool waitsOnOutside(const Call& call) {
  return call.service == "http" || call.service == "credentials" || call.service == "updater";
}

UpdaterSettings builtUpdaterSettings(const ProcessActions& process) {
  return UpdaterSettings{endpointAddress(Endpoint::UpdateFeed), updatePublicKey(), kVersion, process.programFile(),
                         std::string_view(bundleType()) == "deb"};
}

}  // namespace

Services::Services(Folders folders, std::unique_ptr<ProcessActions> process, DatabaseGuards database)
    : folders_(std::move(folders)),
      database_(std::make_unique<DatabaseService>(folders_.config, DatabaseLimits{}, database)),
      files_(std::make_unique<FilesService>(folders_.documents)),
      downloads_(std::make_unique<DownloadsService>(folders_.downloads)),
      path_(std::make_unique<PathService>(folders_.documents)),
      window_(std::make_unique<WindowService>()),
      process_(std::make_unique<ProcessService>(std::move(process))),
      credentials_(std::make_unique<CredentialsService>(folders_.config, secretServiceKeyring())),
      http_(std::make_unique<HttpService>()),
      updater_(std::make_unique<UpdaterService>(builtUpdaterSettings(process_->actions()))),
      backup_(std::make_unique<BackupService>(*database_, *downloads_, folders_.config / "backups")),
      spelling_(std::make_unique<SpellingService>(folders_.config)),
      pool_(std::make_unique<WorkerPool>(kWorkers)),
      outsidePool_(std::make_unique<WorkerPool>(kOutsideWorkers)) {}

Services::~Services() { shutdown(); }

void Services::attachWindow(std::shared_ptr<WindowControl> window) { window_->attach(std::move(window)); }

void Services::dispatch(Call call, Done done) {
  // The database service keeps its own thread per database, so its statements stay in order.
  if (call.service == "database") return database_->call(call, std::move(done));
  auto shared = std::make_shared<Call>(std::move(call));
  if (shared->service == "backup") {
    // Its work runs on the database's thread; the pool only reads the arguments (and lists the folder).
    bool queued = pool_->post([this, shared, done] { backup_->call(*shared, done); });
    if (!queued) done(Error::failed("the program is shutting down"));
    return;
  }
  WorkerPool& pool = waitsOnOutside(*shared) ? *outsidePool_ : *pool_;
  bool queued = pool.post([this, shared, done] { done(guarded([&] { return runOnWorker(*shared); })); });
  if (!queued) done(Error::failed("the program is shutting down"));
}

CallResult Services::runOnWorker(const Call& call) {
  if (call.service == "files") return files_->call(call);
  if (call.service == "downloads") return downloads_->call(call);
  if (call.service == "path") return path_->call(call);
  if (call.service == "app") return callAppService(call);
  if (call.service == "window") return window_->call(call);
  if (call.service == "process") return process_->call(call);
  if (call.service == "credentials") return credentials_->call(call);
  if (call.service == "http") return http_->call(call);
  if (call.service == "updater") return updater_->call(call);
  if (call.service == "opener") return callOpenerService(call);
  if (call.service == "spelling") return spelling_->call(call);
  return Error::notAllowed(call.service, call.operation);
}

void Services::shutdown() {
  std::call_once(shutdownOnce_, [this] {
    http_->stop();  // requests in flight end now instead of holding the exit for minutes
    updater_->shutdown();
    pool_->stop();
    outsidePool_->stop();
    database_->shutdown();
  });
}

}  // namespace inkwarden
