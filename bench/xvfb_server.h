// An X server for a bench: Xvfb on a display of its own.
#pragma once
#include <sys/types.h>

#include <string>

// Starts Xvfb (800x900x24, no TCP) on a display number it picks itself (-displayfd) and names
// the display in *display (":N"). With blackRoot the root window is black, so that a window not
// yet painted reads as blank. Returns the server's process, or 0 when none could start.
pid_t startXvfb(std::string* display, bool blackRoot = false);
