// The start-up benchmark's anchor on a real screen: the least an Xlib
// program does to show a window, a 400 x 300 window at the screen's
// origin, mapped and filled with one colour when first exposed. It then
// waits to be ended.

#include <X11/Xlib.h>

#include <unistd.h>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 400, 300, 0, 0, 0);
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  GC gc = XCreateGC(display, window, 0, nullptr);
  // The colour the benchmark waits for: 0x3366CC on a 24-bit screen.
  XSetForeground(display, gc, 0x3366CC);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
      XFillRectangle(display, window, gc, 0, 0, 400, 300);
      XFlush(display);
    }
  }
}
