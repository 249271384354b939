/*
 * Sends the Xinerama extension query and two root-window property reads through XCB without
 * waiting, then collects the answers when they are asked for. Reply polls first and counts a round
 * trip only when it has to block. It also clears the stored sequence, so the destructor discards
 * only the answers never read. The Xinerama screens request needs the opcode from the extension's
 * answer, so Screens calls AskScreens first. WorkArea reads the work-area list and, when that list
 * holds more than one area, the current desktop index that picks among them.
 */
#include "platform/win/x11/x11_screen_query.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/win/x11/x11_round_trips.h"

namespace {

constexpr char XineramaName[] = "XINERAMA";
constexpr uint8_t XineramaQueryScreens = 5;

// Wire layout of the QueryScreens reply header: 32 bytes, followed by the screen records.
struct TXineramaScreensReply {
  uint8_t Type, Pad;
  uint16_t Sequence;
  uint32_t Length, Number;
  uint8_t Pad2[20];
};

struct TXineramaScreen {
  int16_t X, Y;
  uint16_t Width, Height;
};

unsigned AskLongProperty(xcb_connection_t* Connection, unsigned long Window, unsigned long Property) {
  return xcb_get_property(Connection, 0, xcb_window_t(Window), xcb_atom_t(Property), XCB_GET_PROPERTY_TYPE_ANY, 0,
                          1024)
      .sequence;
}

// Xinerama's request has no library for XCB here: four bytes, the
// extension's number first.
unsigned AskXineramaScreens(xcb_connection_t* Connection, int Opcode) {
  // Major opcode, minor opcode, then the length in 4-byte units (1, the header alone) and a pad
  // byte.
  uint8_t request[4] = {uint8_t(Opcode), XineramaQueryScreens, 1, 0};
  iovec parts[4] = {};
  // xcb_send_request uses the two iovecs before the ones passed to it, so the request goes at
  // index 2.
  parts[2] = {request, sizeof request};
  // One part, and isvoid is 0, so XCB expects a reply for this request.
  xcb_protocol_request_t protocol = {1, nullptr, uint8_t(Opcode), 0};
  return xcb_send_request(Connection, XCB_REQUEST_CHECKED, parts + 2, &protocol);
}

}  // namespace

TX11ScreenQuery::TX11ScreenQuery(Display* Server, unsigned long Root, unsigned long WorkAreaAtom,
                                 unsigned long DesktopAtom)
    : FDisplay(Server), FConnection(XGetXCBConnection(Server)) {  // XCB asks without waiting
  FExtension = xcb_query_extension(FConnection, uint16_t(std::strlen(XineramaName)), XineramaName).sequence;
  FWorkArea = AskLongProperty(FConnection, Root, WorkAreaAtom);
  FDesktop = AskLongProperty(FConnection, Root, DesktopAtom);
}

TX11ScreenQuery::~TX11ScreenQuery() {
  for (unsigned sequence : {FExtension, FScreens, FWorkArea, FDesktop})
    if (sequence) xcb_discard_reply(FConnection, sequence);
}

void* TX11ScreenQuery::Reply(unsigned& Sequence) {
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  // Only a reply that has not arrived yet costs a wait, so only that case is counted.
  if (!xcb_poll_for_reply(FConnection, Sequence, &reply, &error)) {
    CountRoundTrip(FDisplay);
    reply = xcb_wait_for_reply(FConnection, Sequence, &error);
  }
  std::free(error);
  // A zero sequence marks the answer as read, so the destructor does not discard it and later
  // calls skip it.
  Sequence = 0;
  return reply;
}

void TX11ScreenQuery::AskScreens() {
  if (!FExtension) return;
  auto* extension = static_cast<xcb_query_extension_reply_t*>(Reply(FExtension));
  if (extension && extension->present) FExtensionOpcode = extension->major_opcode;
  std::free(extension);
  if (FExtensionOpcode) FScreens = AskXineramaScreens(FConnection, FExtensionOpcode);
}

std::vector<TRect> TX11ScreenQuery::Screens() {
  AskScreens();
  std::vector<TRect> screens;
  if (!FScreens) return screens;
  auto* reply = static_cast<TXineramaScreensReply*>(Reply(FScreens));
  if (!reply) return screens;
  // Number is trusted only as far as Length covers the records. For example, Length 4 is 16 bytes,
  // which holds two 8-byte screens even if Number says three.
  uint32_t count = std::min<uint32_t>(reply->Number, reply->Length * 4 / sizeof(TXineramaScreen));
  auto* info = reinterpret_cast<const TXineramaScreen*>(reply + 1);
  for (uint32_t i = 0; i < count; ++i) screens.push_back(Bounds(info[i].X, info[i].Y, info[i].Width, info[i].Height));
  std::free(reply);
  return screens;
}

// Items as Xlib gives them: 32-bit values widened with their sign.
std::vector<unsigned long> TX11ScreenQuery::LongProperty(unsigned& Sequence) {
  std::vector<unsigned long> items;
  if (!Sequence) return items;
  auto* reply = static_cast<xcb_get_property_reply_t*>(Reply(Sequence));
  if (!reply) return items;
  if (reply->format == 32) {
    auto* values = static_cast<const int32_t*>(xcb_get_property_value(reply));
    for (int i = 0, n = xcb_get_property_value_length(reply) / 4; i < n; ++i)
      items.push_back((unsigned long)long(values[i]));
  }
  std::free(reply);
  return items;
}

// The current desktop is read only when there are several.
TRect TX11ScreenQuery::WorkArea(const TRect& Screen) {
  std::vector<unsigned long> areas = LongProperty(FWorkArea);
  std::vector<unsigned long> desktop;
  if (areas.size() > 4) desktop = LongProperty(FDesktop);
  // With desktop 2, its area starts at item 8: x, y, width and height.
  std::size_t index = desktop.empty() ? 0 : desktop[0] * 4;
  if (index + 4 > areas.size()) return Screen;
  // x and y go back through long, which keeps the negative offsets that LongProperty
  // sign-extended.
  return Bounds(int(long(areas[index])), int(long(areas[index + 1])), int(areas[index + 2]), int(areas[index + 3]));
}
