#include "platform/gfx/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/core/exceptions.h"
#include "platform/core/ident.h"
#include "platform/core/text.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/text.h"

struct TFontFace::TImpl {
  FT_Face Face = nullptr;
};

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";

struct TSubstitute {
  const char* Name;
  const char* Family;
};

const TSubstitute kSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},  {"MS Shell Dlg 2", "Liberation Sans"},
    {"Arial", "Liberation Sans"},         {"Helvetica", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},            {"Verdana", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},          {"System", "DejaVu Sans"},
    {"Courier New", "Liberation Mono"},   {"Courier", "Liberation Mono"},
    {"Fixedsys", "DejaVu Sans Mono"},     {"Terminal", "DejaVu Sans Mono"},
    {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
};

bool& Deterministic() {
  static bool on = false;
  return on;
}

std::recursive_mutex& Lock() {
  static std::recursive_mutex m;
  return m;
}

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

// The file fontconfig picks for a family and style, and whether it is really
// that family.
struct TMatch {
  std::string Path;
  int Index = 0;
  std::string Family;
};

// fontconfig keeps caches until it is finalised; doing that at exit keeps
// leak checkers quiet.
void EnsureFontconfig() {
  static bool ready = [] {
    FcInit();
    std::atexit(FcFini);
    return true;
  }();
  (void)ready;
}

TMatch MatchFont(const std::string& family, bool bold, bool italic) {
  EnsureFontconfig();
  TMatch m;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return m;
  FcChar8* file = nullptr;
  FcChar8* name = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) m.Path = reinterpret_cast<char*>(file);
  if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) m.Family = reinterpret_cast<char*>(name);
  FcPatternGetInteger(match, FC_INDEX, 0, &m.Index);
  FcPatternDestroy(match);
  return m;
}

bool Installed(const std::string& family) {
  static std::map<std::string, bool> known;
  auto it = known.find(family);
  if (it != known.end()) return it->second;
  bool installed = SameIdent(MatchFont(family, false, false).Family, family);
  known[family] = installed;
  return installed;
}

using TFaceKey = std::tuple<std::string, int, bool, bool, bool>;

std::map<TFaceKey, std::weak_ptr<TFontFace>>& FaceCache() {
  static std::map<TFaceKey, std::weak_ptr<TFontFace>> cache;
  return cache;
}

int Round26(FT_Pos v) { return int((v + 32) >> 6); }
int Ceil26(FT_Pos v) { return int((v + 63) >> 6); }

}  // namespace

void SetDeterministicFonts(bool On) {
  std::lock_guard guard(Lock());
  Deterministic() = On;
}

bool DeterministicFonts() { return Deterministic(); }

std::string SubstituteFontName(std::string_view Name) {
  if (Deterministic()) return kDefaultFamily;
  for (const TSubstitute& s : kSubstitutes)
    if (SameIdent(s.Name, Name)) return Installed(s.Family) ? s.Family : kDefaultFamily;
  std::string name(Name);
  if (!name.empty() && Installed(name)) return name;
  return kDefaultFamily;
}

std::vector<std::string> InstalledFontFamilies() {
  if (Deterministic()) return {kDefaultFamily};
  std::lock_guard guard(Lock());
  EnsureFontconfig();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::vector<std::string> families;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
      families.emplace_back(reinterpret_cast<char*>(family));
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return families;
}

TFontFace::~TFontFace() {
  if (FImpl && FImpl->Face) FT_Done_Face(FImpl->Face);
}

std::shared_ptr<TFontFace> TFontFace::ForDescription(const LOGFONT& Log) {
  std::lock_guard guard(Lock());
  bool bold = Log.lfWeight >= FW_SEMIBOLD;
  bool italic = Log.lfItalic != 0;
  bool mono = Deterministic() || Log.lfQuality == NONANTIALIASED_QUALITY;
  std::string family = SubstituteFontName(Log.lfFaceName);
  TMatch match = MatchFont(family, bold, italic);
  if (match.Path.empty()) match = MatchFont(kDefaultFamily, bold, italic);

  FT_Face face = nullptr;
  if (match.Path.empty() || FT_New_Face(Library(), match.Path.c_str(), match.Index, &face) != 0)
    throw EInvalidGraphicOperation("No usable font for \"" + Log.lfFaceName + "\"");
  // Negative heights are the em size in pixels, positive ones the cell
  // height (ascent + descent); zero means the default 16-pixel cell.
  TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double cellUnits = os2 && os2->usWinAscent + os2->usWinDescent > 0
                         ? double(os2->usWinAscent + os2->usWinDescent)
                         : double(face->ascender - face->descender);
  int cell = Log.lfHeight == 0 ? 16 : Log.lfHeight;
  int pixels = cell < 0 ? -cell : std::max(1, int(std::lround(cell * face->units_per_EM / cellUnits)));

  TFaceKey key{match.Path, pixels, bold, italic, mono};
  if (auto cached = FaceCache()[key].lock()) {
    FT_Done_Face(face);
    return cached;
  }
  std::shared_ptr<TFontFace> result(new TFontFace());
  result->FImpl = std::make_unique<TImpl>();
  result->FImpl->Face = face;
  result->FPath = match.Path;
  result->FFamily = match.Family;
  result->FPixelSize = pixels;
  result->FBold = bold;
  result->FItalic = italic;
  result->FMonochrome = mono;
  FT_Set_Pixel_Sizes(face, 0, pixels);

  double scale = double(pixels) / face->units_per_EM;
  TFontMetrics& m = result->FMetrics;
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    m.Ascent = int(std::ceil(os2->usWinAscent * scale - 0.01));
    m.Descent = int(std::ceil(os2->usWinDescent * scale - 0.01));
  } else {
    m.Ascent = Ceil26(face->size->metrics.ascender);
    m.Descent = Ceil26(-face->size->metrics.descender);
  }
  m.InternalLeading = std::max(0, m.Ascent + m.Descent - pixels);
  m.UnderlineThickness = std::max(1, int(std::lround(face->underline_thickness * scale)));
  m.UnderlinePosition = std::max(1, int(std::lround(-face->underline_position * scale)));
  m.StrikeoutPosition = os2 && os2->yStrikeoutPosition > 0 ? int(std::lround(os2->yStrikeoutPosition * scale))
                                                          : (m.Ascent - m.InternalLeading) / 3;
  m.MaxCharWidth = Ceil26(face->size->metrics.max_advance);
  m.AveCharWidth = os2 && os2->xAvgCharWidth > 0 ? int(std::lround(os2->xAvgCharWidth * scale))
                                                 : result->Advance('x');
  FaceCache()[key] = result;
  return result;
}

const TGlyph& TFontFace::Glyph(char32_t C) {
  std::lock_guard guard(Lock());
  auto it = FGlyphs.find(C);
  if (it != FGlyphs.end()) return it->second;
  TGlyph g;
  FT_Face face = FImpl->Face;
  FT_UInt index = FT_Get_Char_Index(face, C);
  FT_Int32 flags = FMonochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | flags) == 0 &&
      FT_Render_Glyph(face->glyph, FMonochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0) {
    FT_GlyphSlot slot = face->glyph;
    g.Advance = Round26(slot->advance.x);
    g.Left = slot->bitmap_left;
    g.Top = slot->bitmap_top;
    g.Width = int(slot->bitmap.width);
    g.Height = int(slot->bitmap.rows);
    g.Coverage.resize(std::size_t(g.Width) * g.Height);
    for (int y = 0; y < g.Height; ++y) {
      const uint8_t* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
      for (int x = 0; x < g.Width; ++x) {
        uint8_t v = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0)
                                                                 : row[x];
        g.Coverage[std::size_t(y) * g.Width + x] = v;
      }
    }
  }
  return FGlyphs.emplace(C, std::move(g)).first->second;
}

std::u32string DecodeUtf8(std::string_view Text) {
  std::u32string out;
  out.reserve(Text.size());
  for (std::size_t pos = 0; pos < Text.size();) out.push_back(Utf8Decode(Text, pos));
  return out;
}
