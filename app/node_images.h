#pragma once
// The pictures of the chart's nodes, drawn by the program itself. A
// record's IMAGE field indexes them: 0 a person; 1 to 10 the subjects the
// image field offers by name: chemical, chip, construction, earth, factory,
// finance, handshake, shipping, skyline, technology.

class TBitmap;
class TCustomImageList;

constexpr int NodeImageCount = 11;

// Draws the node pictures side by side, 32 x 32 each, on the transparent
// ground (PictureGround).
void DrawNodeImages(TBitmap& Strip);
// How many times the node pictures have been drawn: a test hook.
int NodeImageDrawings();
// Replaces the list's images by the node pictures as DrawNodeImages drew
// them in Nodes.
void LoadNodeImages(TCustomImageList* Images, TBitmap& Nodes);
