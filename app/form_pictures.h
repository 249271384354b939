#pragma once
// The main form's own pictures, drawn by the program: the side bar's large
// images, the inspector's subject and shape images and the toolbar glyphs.

class TBitmap;
class TCustomImageList;
class TqvBarManager;

// Both take some of their pictures from the node pictures as
// DrawNodeImages (node_images.h) drew them in Nodes.
// Side bar: 0 the organisation chart, 1 the web. 32 x 32.
void LoadSideBarImages(TCustomImageList* Images, TBitmap& Nodes);
// The IMAGE field's subjects 1 to 10, as the node pictures show them, 16 x 16.
void LoadSubjectImages(TCustomImageList* Images, TBitmap& Nodes);
// The node shapes in the order of the TYPE field: rectangle, rounded
// rectangle, ellipse, diamond. 16 x 16.
void LoadShapeImages(TCustomImageList* Images);
// Gives the toolbar's command items of the manager their glyphs.
void LoadCommandGlyphs(TqvBarManager* Manager);
