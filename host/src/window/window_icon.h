// The program's icon and name as the desktop sees them: the icon theme's com.brelvik.inkwarden where the
// program is installed, else the icon built into the program; WM_CLASS (X11) and the application id
// (Wayland) are com.brelvik.inkwarden, as the desktop entry's StartupWMClass says, so the desktop groups the
// window with its launcher.
#pragma once

namespace inkwarden::window {

// Once the toolkit has started (it would capitalise the class itself) and before any window exists.
void nameTheProgram();
// After the toolkit starts: the default icon of every window the program opens.
void setProgramIcon();

}  // namespace inkwarden::window
