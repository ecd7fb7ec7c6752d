// The system keyring through the Secret Service (GNOME Keyring, KWallet): one entry per provider id.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace inkwarden {

class Keyring {
 public:
  virtual ~Keyring() = default;
  // Whether a keyring answers with a collection to keep secrets in; asked once, then remembered.
  virtual bool available() = 0;
  // The secret of `id`; nullopt when there is none.
  virtual Result<std::optional<std::string>> get(std::string_view id) = 0;
  virtual Status set(std::string_view id, const std::string& secret) = 0;
  // Removes the entry of `id`; succeeds when there is none.
  virtual Status remove(std::string_view id) = 0;
};

// The Secret Service on the session bus (DBUS_SESSION_BUS_ADDRESS).
std::unique_ptr<Keyring> secretServiceKeyring();

}  // namespace inkwarden
