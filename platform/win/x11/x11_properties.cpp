/*
 * Reads a window property with one XGetWindowProperty call and hands its items to a callback only
 * when their bit size matches the one asked for. The two public readers copy those items out as
 * longs or as bytes, and leave the result empty otherwise.
 */
#include "platform/win/x11/x11_properties.h"

#include <X11/Xlib.h>

namespace {

// Hands Take the items of Property on Window (at most Longs times four
// bytes) when they are Format bits each.
template <class TTake>
void ReadProperty(Display* Connection, Window Owner, Atom Property, int Format, long Longs, TTake Take) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(Connection, Owner, Property, 0, Longs, False, AnyPropertyType, &type, &format, &count,
                         &remaining, &data) != Success)
    return;
  // A missing property comes back with format 0, and so does the wrong size, so Take is not called
  // and the caller's result stays empty.
  if (data && format == Format) Take(data, count);
  if (data) XFree(data);
}

}  // namespace

std::vector<unsigned long> ReadLongProperty(_XDisplay* Display, unsigned long Window, unsigned long Property) {
  std::vector<unsigned long> items;
  ReadProperty(Display, Window, Property, 32, 1024, [&](unsigned char* Data, unsigned long Count) {
    // For format 32, Xlib hands the items out as longs, so the buffer is read as unsigned long
    // even where long is 64 bits.
    auto* values = reinterpret_cast<unsigned long*>(Data);
    items.assign(values, values + Count);
  });
  return items;
}

std::string ReadByteProperty(_XDisplay* Display, unsigned long Window, unsigned long Property, long Longs) {
  std::string bytes;
  ReadProperty(Display, Window, Property, 8, Longs, [&](unsigned char* Data, unsigned long Count) {
    bytes.assign(reinterpret_cast<char*>(Data), Count);
  });
  return bytes;
}
