#include "techart/WindowFixture.h"

namespace TechArtTests {
bool g_windowOpened = false;
}

// The GL driver (Mesa's software renderer) and SDL's session-bus connection keep a few allocations past exit that
// the leak checker reports whatever is drawn; a process that opened a window skips the leak check for that
// reason (as the window backend's own tests do). Every other test of this executable keeps it.
extern "C" int __lsan_is_turned_off() { return TechArtTests::g_windowOpened ? 1 : 0; }
