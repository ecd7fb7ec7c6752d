/*
 * Implements updater.check and updater.downloadAndInstall. check fetches the release manifest,
 * compares versions and, under the mutex, records the offer for this machine's platform.
 * downloadAndInstall copies that offer, checks preconditions, opens an event stream and posts
 * install onto the serial queue, answering at once with the stream. install downloads, reports
 * progress, verifies the minisign signature and only then replaces the program file. busy_ marks
 * an install under way; stopping_ reaches httpGet so shutdown can cancel a transfer.
 */
#include "services/updater_service.h"

#include <sys/utsname.h>

#include "updater/http_get.h"
#include "updater/install.h"
#include "updater/minisign.h"
#include "updater/version.h"

namespace inkwarden {

namespace {

// Caps on what is held in memory: 1 MiB for the manifest, 512 MiB for the program file.
constexpr std::size_t kManifestLimit = 1 << 20;
constexpr std::size_t kProgramLimit = std::size_t(512) << 20;

// The replace handler turns invalid UTF-8 into replacement characters instead of throwing.
std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string textMember(const Json& object, const char* name) {
  auto it = object.find(name);
  // A missing or non-string member reads as an empty string.
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string updatePlatform() {
  struct utsname machine {};
  // For example "linux-x86_64"; a failing uname gives "linux-unknown".
  std::string architecture = ::uname(&machine) == 0 ? machine.machine : "unknown";
  return "linux-" + architecture;
}

CallResult UpdaterService::call(const Call& call) {
  if (call.operation == "check") {
    auto update = check();
    if (!update) return update.error();
    return jsonResult(std::move(update).value());
  }
  if (call.operation == "downloadAndInstall") return downloadAndInstall();
  return Error::failed("unknown operation: updater." + call.operation);
}

Result<Json> UpdaterService::check() {
  auto body = httpGet(settings_.feedUrl, kManifestLimit, {}, &stopping_);
  if (!body) return Error::failed("No se pudo consultar el servidor de actualizaciones: " + body.error().message);
  // Parsing without exceptions: bad text yields a discarded value, checked next.
  Json manifest = Json::parse(*body, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object())
    return Error::failed("La respuesta del servidor de actualizaciones no es un manifiesto válido");
  auto offered = parseVersion(textMember(manifest, "version"));
  if (!offered) return Error::failed("El manifiesto de actualizaciones no indica una versión válida");
  auto running = parseVersion(settings_.currentVersion);
  if (!running) return Error::failed("La versión de este programa no es válida: " + settings_.currentVersion);

  std::optional<Offer> offer;
  // Only a strictly newer version is offered; an equal or older one makes the answer null.
  if (compareVersions(*offered, *running) > 0) {
    auto platforms = manifest.find("platforms");
    if (platforms != manifest.end() && platforms->is_object()) {
      // A manifest without an entry for this platform offers nothing and is not an error; an entry
      // missing its url or signature is.
      auto entry = platforms->find(updatePlatform());
      if (entry != platforms->end() && entry->is_object()) {
        Offer found{textMember(manifest, "version"), textMember(*entry, "url"), textMember(*entry, "signature")};
        if (found.url.empty() || found.signature.empty())
          return Error::failed("El manifiesto de actualizaciones no tiene dirección o firma para este equipo");
        offer = std::move(found);
      }
    }
  }
  std::lock_guard lock(mutex_);
  // While an install runs the recorded offer is left alone; otherwise it is replaced, and cleared
  // when nothing newer exists.
  if (!busy_) offer_ = offer;
  if (!offer) return Json(nullptr);
  return Json{{"currentVersion", settings_.currentVersion},
              {"version", offer->version},
              {"date", manifest.contains("pub_date") ? manifest["pub_date"] : Json(nullptr)},
              {"body", textMember(manifest, "notes")},
              {"rawJson", manifest}};
}

CallResult UpdaterService::downloadAndInstall() {
  Offer offer;
  {
    std::lock_guard lock(mutex_);
    if (!offer_) return Error::failed("No hay ninguna actualización ofrecida: busca actualizaciones primero");
    if (busy_) return Error::failed("Ya se está instalando una actualización");
    // A copy, so the queued job is unaffected by a later check changing offer_.
    offer = *offer_;
  }
  if (settings_.packaged) return Error::failed(kPackagedCopyMessage);
  if (auto replaceable = checkReplaceable(settings_.program); !replaceable) return replaceable.error();
  if (settings_.publicKey.empty())
    return Error::failed("Esta copia no tiene la clave con la que comprobar las actualizaciones");
  auto stream = openEventStream();
  if (!stream) return stream.error();
  auto opened = std::move(stream).value();
  auto answer = std::move(opened.first);
  auto events = std::move(opened.second);
  {
    std::lock_guard lock(mutex_);
    // busy_ is set only once every precondition and the stream have succeeded, so a refused call
    // leaves it clear.
    busy_ = true;
  }
  bool queued = jobs_.post([this, offer, events] {
    install(offer, *events);
    std::lock_guard lock(mutex_);
    busy_ = false;
  });
  // A stopped queue refuses the job; busy_ is cleared so a later attempt is not told an install is
  // running.
  if (!queued) {
    std::lock_guard lock(mutex_);
    busy_ = false;
    return Error::failed("the program is shutting down");
  }
  return Output{std::move(answer), {}};
}

void UpdaterService::install(const Offer& offer, EventWriter& events) {
  GetEvents progress;
  // These callbacks run on the queue's thread during httpGet; each becomes one event on the
  // stream.
  progress.started = [&](std::optional<std::uint64_t> length) {
    events.event(dump({{"event", "Started"}, {"data", {{"contentLength", length ? Json(*length) : Json(nullptr)}}}}));
  };
  progress.chunk = [&](std::size_t length) {
    events.event(dump({{"event", "Progress"}, {"data", {{"chunkLength", length}}}}));
  };
  auto program = httpGet(offer.url, kProgramLimit, progress, &stopping_);
  // events.fail ends the stream with an error; nothing has been written to the program file at
  // this point.
  if (!program) return events.fail("No se pudo descargar la actualización: " + program.error().message);
  events.event(dump({{"event", "Finished"}}));

  auto key = decodeBase64(settings_.publicKey);
  auto signature = decodeBase64(offer.signature);
  if (!key) return events.fail("La clave de actualizaciones de esta copia no es válida");
  if (!signature) return events.fail("La firma de la actualización no es válida. No se ha instalado nada.");
  // The signature is checked over the downloaded bytes before installProgram, so an unverified
  // file is never installed.
  if (auto verified = verifyMinisign(*key, *signature, *program); !verified)
    return events.fail("La firma de la actualización no es válida (" + verified.error().message +
                       "). No se ha instalado nada.");
  if (auto installed = installProgram(settings_.program, *program); !installed)
    return events.fail(installed.error().message);
  events.finish(dump({{"version", offer.version}}));
}

void UpdaterService::shutdown() {
  // The flag is set before stopping the queue so a running download aborts through its progress
  // callback instead of finishing first.
  stopping_ = true;
  jobs_.stop();
}

}  // namespace inkwarden
