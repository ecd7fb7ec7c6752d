/*
 * Names the program for the toolkit and sets the default window icon. The icon comes from the icon
 * theme when the theme has the identifier; otherwise it is rendered at several sizes from the SVG
 * bytes linked into the program. Sizes that fail to render are skipped.
 */
#include "window_icon.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "core/folders.h"
#include "gobject_ptr.h"
#include "gtk_compat.h"
#include "services/app_service.h"

namespace inkwarden::window {

extern const unsigned char kIconSvg[];
extern const std::size_t kIconSvgSize;

namespace {

// The sizes window managers and task bars ask for.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

GObjectPtr<GdkPixbuf> renderBuiltInIcon(int size) {
  // Each size gets its own loader, because a loader's size must be set before any bytes are
  // written.
  auto loader = adopt(gdk_pixbuf_loader_new_with_type("svg", nullptr));
  if (!loader) return nullptr;
  gdk_pixbuf_loader_set_size(loader.get(), size, size);
  bool written = gdk_pixbuf_loader_write(loader.get(), kIconSvg, kIconSvgSize, nullptr);
  bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
  // Both the write and the close must succeed, since a failed close means an incomplete image.
  if (!written || !closed) return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  // The loader owns its pixbuf, so the pixbuf is retained before the loader is released.
  return pixbuf != nullptr ? retain(pixbuf) : nullptr;
}

}  // namespace

void nameTheProgram() {
  g_set_prgname(kIdentifier);
  g_set_application_name(kProductName);
  compat::setProgramClass(kIdentifier);
}

void setProgramIcon() {
  if (compat::themeHasIcon(kIdentifier)) {
    compat::setDefaultIconName(kIdentifier);
    return;
  }
  std::vector<GObjectPtr<GdkPixbuf>> icons;
  for (int size : kIconSizes)
    if (auto icon = renderBuiltInIcon(size)) icons.push_back(std::move(icon));
  // Only when every size failed is no icon set, and the reason is logged.
  if (icons.empty()) {
    std::fputs("inkwarden: the built-in icon could not be drawn (no SVG loader for GdkPixbuf)\n", stderr);
    return;
  }
  compat::setDefaultIcons(icons);
}

}  // namespace inkwarden::window
