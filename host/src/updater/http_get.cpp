/*
 * Performs one bounded GET with libcurl, keeping the whole body in memory. Transfer carries the
 * per-request state that the write and progress callbacks share: the byte cap, whether Started was
 * sent, the event callbacks and the stop flag. onData enforces the cap and reports chunks,
 * onProgress cancels when the stop flag is set, and httpGet maps curl's result code to a message.
 */
#include "updater/http_get.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "core/endpoints.h"

namespace inkwarden {

namespace {

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  // Makes Started fire at most once, either on the first data or, for an empty body, after
  // success.
  bool announced = false;
  CURL* curl = nullptr;
  const GetEvents* events = nullptr;
  const std::atomic<bool>* stop = nullptr;

  void announce() {
    if (announced) return;
    announced = true;
    // Marked as announced even without a callback, so the length is never queried twice.
    if (!events->started) return;
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // curl reports -1 when the server sent no length, which becomes nullopt.
    events->started(length >= 0 ? std::optional<std::uint64_t>(std::uint64_t(length)) : std::nullopt);
  }
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::size_t length = size * count;
  // Checked before appending, so the body never exceeds maxBytes; tooLarge lets httpGet tell this
  // stop from other write failures.
  if (transfer.body.size() + length > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // stops the transfer
  }
  transfer.announce();
  transfer.body.append(data, length);
  if (transfer.events->chunk) transfer.events->chunk(length);
  return length;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  // A nonzero return makes curl abort with CURLE_ABORTED_BY_CALLBACK; a null flag never cancels.
  return transfer.stop != nullptr && transfer.stop->load() ? 1 : 0;
}

}  // namespace

bool allowedDownloadAddress(const std::string& url) {
  if (url.starts_with("https://")) return true;
  // Plain http is accepted only for loopback addresses and only when overrides are allowed.
  return loopbackOverridesAllowed() && isLoopbackAddress(url);
}

Result<std::string> httpGet(const std::string& url, std::size_t maxBytes, const GetEvents& events,
                            const std::atomic<bool>* stop) {
  static std::once_flag once;
  // curl_global_init runs once per process, and call_once makes concurrent first calls wait for
  // it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (!allowedDownloadAddress(url)) return Error::failed("Dirección no permitida (solo https): " + url);

  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return Error::failed("No se pudo preparar la descarga");
  Transfer transfer;
  transfer.maxBytes = maxBytes;
  transfer.curl = curl.get();
  transfer.events = &events;
  transfer.stop = stop;
  char errorText[CURL_ERROR_SIZE] = {};

  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  // The same rule enforced by curl itself, so the request cannot use another scheme.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, loopbackOverridesAllowed() ? "https,http" : "https");
  // Release downloads are redirected to a storage host; a redirect may only lead to https.
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // Makes HTTP statuses of 400 and above fail with CURLE_HTTP_RETURNED_ERROR instead of returning
  // the error page as a body.
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  // Timeouts without signals, since downloads run on worker threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 20L);
  // A transfer slower than 1 byte/s for a minute has died.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "Inkwarden updater");
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  // The progress callback, and with it cancellation, is only called with progress enabled.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

  CURLcode code = curl_easy_perform(handle);
  if (code == CURLE_OK) {
    // An empty body never reaches onData, so Started is sent here.
    transfer.announce();
    return std::move(transfer.body);
  }
  // Checked before the code, which in this case only reports a write error.
  if (transfer.tooLarge) return Error::failed("La descarga es mayor de lo permitido");
  std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  switch (code) {
    case CURLE_HTTP_RETURNED_ERROR: {
      long status = 0;
      curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
      // The status of the last response after any redirects.
      return Error::failed("El servidor respondió con el estado " + std::to_string(status));
    }
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_OPERATION_TIMEDOUT:
      return Error::failed("La descarga se cortó antes de terminar (" + detail + ")");
    case CURLE_ABORTED_BY_CALLBACK:
      return Error::failed("La descarga se canceló");
    default:
      return Error::failed("No se pudo conectar con el servidor (" + detail + ")");
  }
}

}  // namespace inkwarden
