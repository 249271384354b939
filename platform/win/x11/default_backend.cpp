/*
 * Makes the X11 backend the default, sending its input to the layer's queue.
 */
#include "platform/win/x11/x11_backend.h"

std::unique_ptr<TBackend> CreateDefaultBackend() { return CreateX11Backend(); }
