/*
 * Stores, reads and deletes per-provider API keys in the Secret Service through libsecret's
 * blocking calls, finding each entry by the schema's single "provider" attribute. available()
 * probes once per object whether the service answers and has a default collection, then keeps that
 * answer. get, set and remove each make one synchronous call and turn a GError into a failed
 * result prefixed "keyring: ". The concrete class is reachable only through secretServiceKeyring.
 */
#include "services/keyring.h"

#include <libsecret/secret.h>

#include <cstdio>
#include <mutex>

namespace inkwarden {

namespace {

// Entries are found by the application's schema and the provider id; the label is what keyring tools show.
const SecretSchema kSchema = {
    "com.brelvik.inkwarden.ApiKey",
    SECRET_SCHEMA_NONE,
    {{"provider", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Lets unique_ptr drop the reference the *_sync getters hand back, so both early returns in probe
// release what was obtained.
template <typename T>
struct GObjectDeleter {
  void operator()(T* object) const { g_object_unref(object); }
};

// Owns the GError out-parameter and clears it at scope end; message() falls back to "unknown
// error" so set can report a false return even when no error was filled in.
struct ErrorHolder {
  GError* error = nullptr;
  ~ErrorHolder() { g_clear_error(&error); }
  std::string message() const { return error != nullptr ? error->message : "unknown error"; }
};

class SecretServiceKeyring final : public Keyring {
 public:
  bool available() override {
    // call_once keeps concurrent first callers to a single probe; a keyring that appears after the
    // probe is not noticed.
    std::call_once(probed_, [this] { available_ = probe(); });
    return available_;
  }

  Result<std::optional<std::string>> get(std::string_view id) override {
    const std::string provider(id);
    ErrorHolder error;
    // A null result means either no entry or a failure, so the error is checked first to tell them
    // apart.
    gchar* secret = secret_password_lookup_sync(&kSchema, nullptr, &error.error, "provider", provider.c_str(), nullptr);
    if (error.error != nullptr) return Error::failed("keyring: " + error.message());
    // No entry is a success carrying an empty optional, not an error.
    if (secret == nullptr) return std::optional<std::string>();
    // Copied into the std::string before the libsecret buffer is freed.
    std::optional<std::string> value(secret);
    secret_password_free(secret);  // wipes the copy libsecret made
    return value;
  }

  Status set(std::string_view id, const std::string& secret) override {
    const std::string provider(id);
    const std::string label = "Inkwarden: clave de API (" + provider + ")";
    ErrorHolder error;
    gboolean stored = secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                 nullptr, &error.error, "provider", provider.c_str(), nullptr);
    if (!stored) return Error::failed("keyring: " + error.message());
    return success();
  }

  Status remove(std::string_view id) override {
    const std::string provider(id);
    ErrorHolder error;
    // Only the error is checked, not the return value, so removing an entry that does not exist
    // succeeds.
    secret_password_clear_sync(&kSchema, nullptr, &error.error, "provider", provider.c_str(), nullptr);
    if (error.error != nullptr) return Error::failed("keyring: " + error.message());
    return success();
  }

 private:
  // A keyring answers when the Secret Service is on the bus and has a default collection to store into
  // (a service started on demand without one, as on a machine nobody logged in to, does not count).
  static bool probe() {
    ErrorHolder error;
    std::unique_ptr<SecretService, GObjectDeleter<SecretService>> service(
        secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error.error));
    if (!service) {
      std::fprintf(stderr, "inkwarden: no keyring (%s); API keys go to a private file\n", error.message().c_str());
      return false;
    }
    std::unique_ptr<SecretCollection, GObjectDeleter<SecretCollection>> collection(
        secret_collection_for_alias_sync(service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr,
                                         &error.error));
    if (!collection) {
      // The colon and detail appear only when the alias lookup set an error; a missing default
      // collection with no error prints the bare sentence.
      std::fprintf(stderr, "inkwarden: the keyring has no default collection%s%s; API keys go to a private file\n",
                   error.error != nullptr ? ": " : "", error.error != nullptr ? error.message().c_str() : "");
      return false;
    }
    return true;
  }

  std::once_flag probed_;
  bool available_ = false;
};

}  // namespace

std::unique_ptr<Keyring> secretServiceKeyring() { return std::make_unique<SecretServiceKeyring>(); }

}  // namespace inkwarden
