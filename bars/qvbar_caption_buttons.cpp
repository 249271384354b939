/*
 * Answers false on every call: no caption button ever counts as pressed.
 */
#include "bars/qvbar_caption_buttons.h"

bool CaptionButtonPressed() { return false; }
