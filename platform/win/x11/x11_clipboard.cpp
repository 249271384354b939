// The clipboard is the CLIPBOARD selection. Text crosses it as UTF-8 (or
// Latin-1 for old clients), bitmaps as image/png; other formats stay inside
// the program, which answers its own reads while it owns the selection.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <climits>

#include "platform/core/text.h"
#include "platform/win/clipboard.h"
#include "platform/win/x11/x11_backend.h"

namespace {

constexpr const char* PngTarget = "image/png";
constexpr DWORD FetchTimeout = 500;

std::string Latin1ToUtf8(const std::string& Bytes) {
  std::string text;
  for (unsigned char c : Bytes) Utf8Append(text, c);
  return text;
}

// False when the text holds characters Latin-1 lacks.
bool Utf8ToLatin1(const std::string& Text, std::string& Bytes) {
  Bytes.clear();
  for (std::size_t i = 0; i < Text.size();) {
    char32_t c = Utf8Decode(Text, i);
    if (c > 0xFF) return false;
    Bytes += char(c);
  }
  return true;
}

struct TWantedEvent {
  Window Helper;
  int Type;
  Atom Property;
};

Bool IsWantedEvent(Display*, XEvent* Event, XPointer Argument) {
  auto* wanted = reinterpret_cast<TWantedEvent*>(Argument);
  if (Event->type != wanted->Type || Event->xany.window != wanted->Helper) return False;
  if (Event->type != PropertyNotify) return True;
  return Event->xproperty.atom == wanted->Property && Event->xproperty.state == PropertyNewValue;
}

// The whole property, deleted after reading; false when it is missing.
bool TakeProperty(Display* Connection, Window Owner, Atom Property, std::string& Bytes, Atom& Type) {
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(Connection, Owner, Property, 0, LONG_MAX / 4, True, AnyPropertyType, &Type, &format,
                         &count, &remaining, &data) != Success)
    return false;
  std::size_t itemSize = format == 32 ? sizeof(long) : std::size_t(format / 8);
  Bytes.assign(reinterpret_cast<char*>(data), data ? count * itemSize : 0);
  if (data) XFree(data);
  return Type != None;
}

}  // namespace

void TX11Backend::WriteClipboard(const TClipboardData& Data) {
  FClipboard = Data;
  XSetSelectionOwner(FDisplay, InternAtom("CLIPBOARD"), FHelper, FLastEventTime);
  // Asked back, as owners must: once this returns the server has made the
  // change, so another program asking at once finds the new owner rather
  // than none (a flush alone leaves the order of two clients' requests open).
  XGetSelectionOwner(FDisplay, InternAtom("CLIPBOARD"));
}

// What another owner offers: text, and a bitmap when it names image/png
// among its targets (an owner that names none is asked for text alone).
TClipboardData TX11Backend::ReadClipboard() {
  Window owner = XGetSelectionOwner(FDisplay, InternAtom("CLIPBOARD"));
  if (owner == FHelper) return FClipboard;
  if (owner == None) return {};
  TClipboardData data;
  if (std::optional<std::string> text = FetchSelectionText()) data[CF_TEXT] = *text;
  std::vector<TXId> targets = FetchSelectionTargets();
  std::string png;
  if (std::find(targets.begin(), targets.end(), InternAtom(PngTarget)) != targets.end() &&
      ConvertSelection(InternAtom(PngTarget), png))
    data[CF_BITMAP] = png;
  return data;
}

std::vector<TXId> TX11Backend::FetchSelectionTargets() {
  std::string bytes;
  if (!ConvertSelection(InternAtom("TARGETS"), bytes)) return {};
  std::vector<TXId> targets(bytes.size() / sizeof(long));
  for (std::size_t i = 0; i < targets.size(); ++i)
    targets[i] = TXId(reinterpret_cast<const long*>(bytes.data())[i]);
  return targets;
}

std::optional<std::string> TX11Backend::FetchSelectionText() {
  std::string bytes;
  if (ConvertSelection(InternAtom("UTF8_STRING"), bytes)) return bytes;
  if (ConvertSelection(XA_STRING, bytes)) return Latin1ToUtf8(bytes);
  return std::nullopt;
}

// Asks the owner for the selection as Target and waits a bounded time: an
// owner that does not answer must not hang the program.
bool TX11Backend::ConvertSelection(TXId Target, std::string& Bytes) {
  Atom property = InternAtom("ORGCHART_SELECTION");
  XDeleteProperty(FDisplay, FHelper, property);
  XConvertSelection(FDisplay, InternAtom("CLIPBOARD"), Target, property, FHelper, FLastEventTime);
  DWORD deadline = FClock.Now() + FetchTimeout;
  XEvent event;
  if (!WaitForHelperEvent(SelectionNotify, 0, event, deadline) || event.xselection.property == None) return false;
  Atom type = None;
  if (!TakeProperty(FDisplay, FHelper, property, Bytes, type)) return false;
  if (type == InternAtom("INCR")) return ReadIncrementally(property, Bytes, deadline);
  return true;
}

// Large selections come in chunks: each new value of the property is one,
// and an empty one ends the transfer.
bool TX11Backend::ReadIncrementally(TXId Property, std::string& Bytes, DWORD Deadline) {
  Bytes.clear();
  for (;;) {
    XEvent event;
    if (!WaitForHelperEvent(PropertyNotify, Property, event, Deadline)) return false;
    std::string chunk;
    Atom type = None;
    if (!TakeProperty(FDisplay, FHelper, Property, chunk, type)) return false;
    if (chunk.empty()) return true;
    Bytes += chunk;
  }
}

// Other events stay queued for the program's own loop.
bool TX11Backend::WaitForHelperEvent(int Type, TXId Property, XEvent& Event, DWORD Deadline) {
  TWantedEvent wanted{FHelper, Type, Property};
  for (;;) {
    if (XCheckIfEvent(FDisplay, &Event, IsWantedEvent, reinterpret_cast<XPointer>(&wanted))) return true;
    auto left = int(Deadline - FClock.Now());
    if (left <= 0) return false;
    pollfd connection{ConnectionNumber(FDisplay), POLLIN, 0};
    poll(&connection, 1, left);
  }
}

void TX11Backend::AnswerSelectionRequest(XEvent& Event) {
  const XSelectionRequestEvent& request = Event.xselectionrequest;
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  // Clients from before the conventions name no property: the target serves.
  Atom property = request.property != None ? request.property : request.target;
  if (request.selection == InternAtom("CLIPBOARD") && ServeSelection(request.requestor, request.target, property))
    reply.xselection.property = property;
  XSendEvent(FDisplay, request.requestor, False, NoEventMask, &reply);
  XFlush(FDisplay);
}

bool TX11Backend::ServeSelection(TXId Requestor, TXId Target, TXId Property) {
  if (Target == InternAtom("TARGETS")) return ServeTargets(Requestor, Property);
  if (Target == InternAtom(PngTarget)) return ServeImage(Requestor, Property);
  return ServeText(Requestor, Target, Property);
}

bool TX11Backend::ServeTargets(TXId Requestor, TXId Property) {
  std::vector<Atom> targets{InternAtom("TARGETS")};
  if (FClipboard.count(CF_TEXT))
    targets.insert(targets.end(), {InternAtom("UTF8_STRING"), InternAtom("TEXT"),
                                   InternAtom("text/plain;charset=utf-8"), XA_STRING});
  if (FClipboard.count(CF_BITMAP)) targets.push_back(InternAtom(PngTarget));
  XChangeProperty(FDisplay, Requestor, Property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(targets.data()), int(targets.size()));
  return true;
}

bool TX11Backend::ServeText(TXId Requestor, TXId Target, TXId Property) {
  auto text = FClipboard.find(CF_TEXT);
  if (text == FClipboard.end()) return false;
  Atom utf8 = InternAtom("UTF8_STRING");
  std::string bytes = text->second;
  Atom type = utf8;
  if (Target == XA_STRING) {
    if (!Utf8ToLatin1(text->second, bytes)) return false;
    type = XA_STRING;
  } else if (Target != utf8 && Target != InternAtom("TEXT") && Target != InternAtom("text/plain;charset=utf-8")) {
    return false;
  }
  XChangeProperty(FDisplay, Requestor, Property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
  return true;
}

// Images larger than one request would need the incremental protocol,
// which the program does not serve: it refuses them.
bool TX11Backend::ServeImage(TXId Requestor, TXId Property) {
  auto image = FClipboard.find(CF_BITMAP);
  if (image == FClipboard.end()) return false;
  long maxBytes = std::max(XExtendedMaxRequestSize(FDisplay), XMaxRequestSize(FDisplay)) * 4 - 1024;
  if (long(image->second.size()) > maxBytes) return false;
  XChangeProperty(FDisplay, Requestor, Property, InternAtom(PngTarget), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(image->second.data()), int(image->second.size()));
  return true;
}
