#include "core/permissions.h"

#include <array>

namespace inkwarden {

namespace {

constexpr std::string_view kMain = "main";

// Only operations with code behind them are listed; anything else is refused.
constexpr std::array kPermissions{
    Permission{kMain, "database", "load", PathScope::None},
    Permission{kMain, "database", "execute", PathScope::None},
    Permission{kMain, "database", "select", PathScope::None},
    Permission{kMain, "database", "transaction", PathScope::None},

    Permission{kMain, "files", "exists", PathScope::Documents},
    Permission{kMain, "files", "mkdir", PathScope::Documents},
    Permission{kMain, "files", "readFile", PathScope::Documents},
    Permission{kMain, "files", "writeFile", PathScope::Documents},

    // Writes only new files in the Downloads folder; the name is reduced to one plain file name.
    Permission{kMain, "downloads", "save", PathScope::None},

    Permission{kMain, "path", "documentDir", PathScope::None},
    Permission{kMain, "path", "resolve", PathScope::None},
    Permission{kMain, "path", "normalize", PathScope::None},
    Permission{kMain, "path", "join", PathScope::None},
    Permission{kMain, "path", "dirname", PathScope::None},
    Permission{kMain, "path", "extname", PathScope::None},
    Permission{kMain, "path", "basename", PathScope::None},
    Permission{kMain, "path", "isAbsolute", PathScope::None},

    Permission{kMain, "app", "version", PathScope::None},
    Permission{kMain, "app", "name", PathScope::None},
    Permission{kMain, "app", "identifier", PathScope::None},
    Permission{kMain, "app", "shellVersion", PathScope::None},
    Permission{kMain, "app", "bundleType", PathScope::None},

    Permission{kMain, "window", "setFullscreen", PathScope::None},
    Permission{kMain, "window", "isFullscreen", PathScope::None},
    Permission{kMain, "window", "title", PathScope::None},
    Permission{kMain, "window", "innerSize", PathScope::None},
    Permission{kMain, "window", "toggleMaximize", PathScope::None},

    Permission{kMain, "process", "restart", PathScope::None},
    Permission{kMain, "process", "exit", PathScope::None},

    // API keys, one per AI provider id: the system keyring, else a private file; never the database.
    Permission{kMain, "credentials", "get", PathScope::None},
    Permission{kMain, "credentials", "set", PathScope::None},
    Permission{kMain, "credentials", "delete", PathScope::None},
    Permission{kMain, "credentials", "store", PathScope::None},

    // POSTs to the three AI providers' API hosts only (build settings), no redirects followed.
    Permission{kMain, "http", "send", PathScope::None},
    Permission{kMain, "http", "models", PathScope::None},
    // Fetches only the build's feed and the update it names; installs only what the build's key signed.
    Permission{kMain, "updater", "check", PathScope::None},
    Permission{kMain, "updater", "downloadAndInstall", PathScope::None},

    // The whole library in and out: archives go to Downloads or the configuration folder's backups.
    Permission{kMain, "backup", "create", PathScope::None},
    Permission{kMain, "backup", "restore", PathScope::None},
    Permission{kMain, "backup", "restoreSaved", PathScope::None},
    Permission{kMain, "backup", "daily", PathScope::None},
    Permission{kMain, "backup", "list", PathScope::None},

    // https addresses only, handed to the system's browser.
    Permission{kMain, "opener", "openUrl", PathScope::None},

    // The spell checker's personal word list in the configuration folder: the lexicons' words.
    Permission{kMain, "spelling", "setWords", PathScope::None},
};

}  // namespace

std::span<const Permission> permissionTable() { return kPermissions; }

const Permission* findPermission(std::string_view window, std::string_view service,
                                 std::string_view operation) {
  for (const auto& permission : kPermissions)
    if (permission.window == window && permission.service == service && permission.operation == operation)
      return &permission;
  return nullptr;
}

}  // namespace inkwarden
