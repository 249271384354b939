#include "platform/win/x11/x11_shm_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#include "platform/win/x11/x11_error_trap.h"
#include "platform/win/x11/x11_round_trips.h"

struct TX11ShmImage::TSegment {
  XShmSegmentInfo Info{};
};

namespace {

// The segment is marked for removal at once: the system frees it when both
// the server and we have detached, even if the program dies.
bool AttachSegment(Display* Connection, XImage* Image, XShmSegmentInfo& Info) {
  Info.shmid = shmget(IPC_PRIVATE, std::size_t(Image->bytes_per_line) * Image->height, IPC_CREAT | 0600);
  if (Info.shmid < 0) return false;
  void* address = shmat(Info.shmid, nullptr, 0);
  shmctl(Info.shmid, IPC_RMID, nullptr);
  if (address == reinterpret_cast<void*>(-1)) return false;
  Info.shmaddr = Image->data = static_cast<char*>(address);
  Info.readOnly = False;
  TX11ErrorTrap trap(Connection);
  XShmAttach(Connection, &Info);
  if (!trap.Failed()) return true;
  shmdt(Info.shmaddr);
  Image->data = nullptr;
  return false;
}

}  // namespace

std::unique_ptr<TX11ShmImage> TX11ShmImage::Create(_XDisplay* Display, void* Visual, int Depth, int Width,
                                                   int Height) {
  auto segment = std::make_unique<TSegment>();
  XImage* image = XShmCreateImage(Display, static_cast<::Visual*>(Visual), Depth, ZPixmap, nullptr,
                                  &segment->Info, Width, Height);
  if (!image) return nullptr;
  if (image->bits_per_pixel != 32 || !AttachSegment(Display, image, segment->Info)) {
    XDestroyImage(image);
    return nullptr;
  }
  std::unique_ptr<TX11ShmImage> result(new TX11ShmImage(Display, image));
  result->FSegment = std::move(segment);
  return result;
}

TX11ShmImage::TX11ShmImage(_XDisplay* Display, _XImage* Image) : FDisplay(Display), FImage(Image) {}

TX11ShmImage::~TX11ShmImage() {
  XShmDetach(FDisplay, &FSegment->Info);
  SyncWithServer(FDisplay);
  shmdt(FSegment->Info.shmaddr);
  FImage->data = nullptr;
  XDestroyImage(FImage);
}

void TX11ShmImage::Put(const TSurface& Surface, const TRect& Area, unsigned long Drawable, void* Gc) {
  std::size_t rowBytes = std::size_t(Area.Width()) * 4;
  for (int y = Area.Top; y < Area.Bottom; ++y) {
    char* target = FImage->data + std::size_t(y) * FImage->bytes_per_line + std::size_t(Area.Left) * 4;
    std::memcpy(target, Surface.ScanLine(y) + Area.Left, rowBytes);
  }
  XShmPutImage(FDisplay, Drawable, static_cast<GC>(Gc), FImage, Area.Left, Area.Top, Area.Left, Area.Top,
               unsigned(Area.Width()), unsigned(Area.Height()), False);
  SyncWithServer(FDisplay);
}
