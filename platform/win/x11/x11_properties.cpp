#include "platform/win/x11/x11_properties.h"

#include <X11/Xlib.h>

std::vector<unsigned long> ReadLongProperty(_XDisplay* Display, unsigned long Window, unsigned long Property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(Display, Window, Property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                         &remaining, &data) != Success)
    return items;
  if (data && format == 32) {
    auto* values = reinterpret_cast<unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}
