#include <cstdlib>

#include "platform/win/headless/headless_backend.h"
#include "platform/win/x11/x11_backend.h"

std::unique_ptr<TBackend> CreateDefaultBackend() {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return CreateX11Backend();
  return std::make_unique<THeadlessBackend>();
}
