#include "platform/gfx/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/core/exceptions.h"
#include "platform/core/ident.h"
#include "platform/core/text.h"
#include "platform/gfx/font_config.h"
#include "platform/gfx/font_face_cache.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/kept_glyphs.h"
#include "platform/gfx/text.h"

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";
// Enough for every font a screen of controls and a chart use at once.
constexpr std::size_t kRecentFaces = 64;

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

std::atomic<unsigned>& FaceGeneration() {
  static std::atomic<unsigned> generation{0};
  return generation;
}

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

TFaceCache& RecentFaces() {
  static TFaceCache cache(kRecentFaces);
  return cache;
}

// Every face open, by file, size and rendering, so that descriptions and
// fallbacks resolving to the same one share it and its glyphs.
using TFaceKey = std::tuple<std::string, int, TFontFace::TRendering>;

std::map<TFaceKey, std::weak_ptr<TFontFace>>& OpenFaces() {
  static std::map<TFaceKey, std::weak_ptr<TFontFace>> faces;
  return faces;
}

int Round26(FT_Pos v) { return int((v + 32) >> 6); }
int Ceil26(FT_Pos v) { return int((v + 63) >> 6); }

TT_OS2* WindowsMetrics(FT_Face face) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  return os2 && os2->usWinAscent + os2->usWinDescent > 0 ? os2 : nullptr;
}

// What a file's em size in pixels follows from, kept by file so that a new
// description of a face already open opens no file to find its size.
struct TEmUnits {
  double UnitsPerEm = 1;
  double CellUnits = 1;
};

std::map<std::pair<std::string, int>, TEmUnits>& KnownEmUnits() {
  static std::map<std::pair<std::string, int>, TEmUnits> units;
  return units;
}

TEmUnits EmUnitsOf(FT_Face face) {
  TT_OS2* os2 = WindowsMetrics(face);
  double cellUnits = os2 ? double(os2->usWinAscent + os2->usWinDescent) : double(face->ascender - face->descender);
  return {double(face->units_per_EM), cellUnits};
}

// Negative heights are the em size in pixels, positive ones the cell height
// (ascent + descent); zero means the default 16-pixel cell.
int EmPixels(const TEmUnits& units, int height) {
  int cell = height == 0 ? 16 : height;
  return cell < 0 ? -cell : std::max(1, int(std::lround(cell * units.UnitsPerEm / units.CellUnits)));
}

std::atomic<int>& FilesOpened() {
  static std::atomic<int> count{0};
  return count;
}

std::atomic<int>& Rendered() {
  static std::atomic<int> count{0};
  return count;
}

// Changes whenever Render's pixels would: glyphs kept by a start rendering
// otherwise are not used.
constexpr int kRenderingVersion = 1;

// Control characters have no picture of their own in any font.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

// A face of a font file as FreeType opened it, shared by every size and
// style drawn from it: opening parses the file's tables, which are the same
// for all of them. Outside the anonymous namespace, as a face's own
// storage holds it.
struct TOpenFontFile {
  FT_Face Face = nullptr;
  ~TOpenFontFile() {
    if (Face) FT_Done_Face(Face);
  }
};

namespace {

std::map<std::pair<std::string, int>, std::weak_ptr<TOpenFontFile>>& OpenFontFiles() {
  static std::map<std::pair<std::string, int>, std::weak_ptr<TOpenFontFile>> files;
  return files;
}

// The file's face, opened when no face drawn from it is open; null when
// FreeType cannot open it.
std::shared_ptr<TOpenFontFile> OpenFontFile(const TFontFile& File) {
  auto& files = OpenFontFiles();
  const std::pair<std::string, int> key{File.Path, File.Index};
  if (auto known = files.find(key); known != files.end())
    if (auto open = known->second.lock()) return open;
  FilesOpened().fetch_add(1, std::memory_order_relaxed);
  auto open = std::make_shared<TOpenFontFile>();
  if (File.Path.empty() || FT_New_Face(Library(), File.Path.c_str(), File.Index, &open->Face) != 0) return nullptr;
  std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
  files[key] = open;
  return open;
}

}  // namespace

// Each face has a size of its own on the shared file, made the active one
// before FreeType draws or measures at it (under the fonts' lock).
struct TFontFace::TImpl {
  std::shared_ptr<TOpenFontFile> File;
  FT_Size Size = nullptr;

  explicit TImpl(std::shared_ptr<TOpenFontFile> Open) : File(std::move(Open)) {}
  bool MakeSize() { return FT_New_Size(File->Face, &Size) == 0; }
  FT_Face SizedFace() const {
    FT_Activate_Size(Size);
    return File->Face;
  }
  ~TImpl() {
    if (Size) FT_Done_Size(Size);
  }
};

void SetDeterministicFonts(bool On) {
  std::lock_guard guard(FontLock());
  if (Deterministic() == On) return;
  RecentFaces().Clear();
  Deterministic() = On;
  FaceGeneration().fetch_add(1, std::memory_order_relaxed);
}

bool DeterministicFonts() { return Deterministic(); }

std::string SubstituteFontName(std::string_view Name) {
  std::lock_guard guard(FontLock());
  if (Deterministic()) return kDefaultFamily;
  for (const TSubstitute& s : kSubstitutes)
    if (SameIdent(s.Name, Name)) return FamilyInstalled(s.Family) ? s.Family : kDefaultFamily;
  std::string name(Name);
  if (!name.empty() && FamilyInstalled(name)) return name;
  return kDefaultFamily;
}

std::vector<std::string> InstalledFontFamilies() {
  if (Deterministic()) return {kDefaultFamily};
  std::lock_guard guard(FontLock());
  return ScalableFamilies();
}

// Faces of one file share FreeType's face: dropping a size changes which
// is active, so it happens under the lock another thread renders under.
TFontFace::~TFontFace() {
  std::lock_guard guard(FontLock());
  FFallbacks.clear();
  FImpl.reset();
}

unsigned TFontFace::Generation() { return FaceGeneration().load(std::memory_order_relaxed); }

std::shared_ptr<TFontFace> TFontFace::ForDescription(const LOGFONT& Log) {
  std::lock_guard guard(FontLock());
  bool mono = Deterministic() || Log.lfQuality == NONANTIALIASED_QUALITY;
  TFaceRequest request{Log.lfFaceName, Log.lfHeight, Log.lfWeight >= FW_SEMIBOLD, Log.lfItalic != 0, mono};
  if (auto known = RecentFaces().Find(request)) return known;
  std::shared_ptr<TFontFace> face = Resolve(Log, mono);
  RecentFaces().Add(request, face);
  return face;
}

std::shared_ptr<TFontFace> TFontFace::Resolve(const LOGFONT& Log, bool Monochrome) {
  bool bold = Log.lfWeight >= FW_SEMIBOLD;
  bool italic = Log.lfItalic != 0;
  TFontFile file = MatchFontFile(SubstituteFontName(Log.lfFaceName), bold, italic);
  if (file.Path.empty()) file = MatchFontFile(kDefaultFamily, bold, italic);
  std::shared_ptr<TOpenFontFile> open;
  auto known = KnownEmUnits().find({file.Path, file.Index});
  if (known == KnownEmUnits().end()) {
    open = OpenFontFile(file);
    if (!open) throw EInvalidGraphicOperation("No usable font for \"" + Log.lfFaceName + "\"");
    known = KnownEmUnits().insert_or_assign({file.Path, file.Index}, EmUnitsOf(open->Face)).first;
  }
  TRendering rendering{EmPixels(known->second, Log.lfHeight), bold, italic, Monochrome};
  std::shared_ptr<TFontFace> face = Shared(file, rendering);
  if (!face) throw EInvalidGraphicOperation("No usable font for \"" + Log.lfFaceName + "\"");
  return face;
}

int FontFilesOpened() { return FilesOpened().load(std::memory_order_relaxed); }

int GlyphsRendered() { return Rendered().load(std::memory_order_relaxed); }

std::string GlyphRenderer() {
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(Library(), &major, &minor, &patch);
  // FreeType reads its hinting settings from this variable.
  const char* properties = std::getenv("FREETYPE_PROPERTIES");
  return "freetype " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) +
         ", rendering " + std::to_string(kRenderingVersion) + ", properties " + (properties ? properties : "");
}

std::shared_ptr<TFontFace> TFontFace::Shared(const TFontFile& File, const TRendering& Rendering) {
  std::map<TFaceKey, std::weak_ptr<TFontFace>>& open = OpenFaces();
  TFaceKey key{File.Path, File.Index, Rendering};
  if (auto face = open[key].lock()) return face;
  std::shared_ptr<TFontFace> face = Open(File, Rendering);
  std::erase_if(open, [](const auto& entry) { return entry.second.expired(); });
  open[key] = face;
  return face;
}

std::shared_ptr<TFontFace> TFontFace::Open(const TFontFile& File, const TRendering& Rendering) {
  std::shared_ptr<TOpenFontFile> open = OpenFontFile(File);
  if (!open) return nullptr;
  auto impl = std::make_unique<TImpl>(std::move(open));
  if (!impl->MakeSize()) return nullptr;
  std::shared_ptr<TFontFace> face(new TFontFace());
  face->FImpl = std::move(impl);
  face->FPath = File.Path;
  face->FIndex = File.Index;
  face->FFamily = File.Family;
  face->FRendering = Rendering;
  face->FKept = KeptGlyphsOf({File.Path, File.Index, Rendering});
  face->SetUpMetrics();
  return face;
}

void TFontFace::SetUpMetrics() {
  FT_Face face = FImpl->SizedFace();
  FT_Set_Pixel_Sizes(face, 0, PixelSize());
  TT_OS2* os2 = WindowsMetrics(face);
  double scale = double(PixelSize()) / face->units_per_EM;
  TFontMetrics& m = FMetrics;
  if (os2) {
    m.Ascent = int(std::ceil(os2->usWinAscent * scale - 0.01));
    m.Descent = int(std::ceil(os2->usWinDescent * scale - 0.01));
  } else {
    m.Ascent = Ceil26(face->size->metrics.ascender);
    m.Descent = Ceil26(-face->size->metrics.descender);
  }
  m.InternalLeading = std::max(0, m.Ascent + m.Descent - PixelSize());
  m.UnderlineThickness = std::max(1, int(std::lround(face->underline_thickness * scale)));
  m.UnderlinePosition = std::max(1, int(std::lround(-face->underline_position * scale)));
  m.StrikeoutPosition = os2 && os2->yStrikeoutPosition > 0 ? int(std::lround(os2->yStrikeoutPosition * scale))
                                                          : (m.Ascent - m.InternalLeading) / 3;
  m.MaxCharWidth = Ceil26(face->size->metrics.max_advance);
  m.AveCharWidth = os2 && os2->xAvgCharWidth > 0 ? int(std::lround(os2->xAvgCharWidth * scale)) : Advance('x');
}

const TGlyph& TFontFace::Glyph(char32_t C) {
  if (const TGlyph* known = FGlyphs.Find(C)) return *known;
  std::lock_guard guard(FontLock());
  // Another thread may have rendered it while this one waited.
  if (const TGlyph* known = FGlyphs.Find(C)) return *known;
  return FGlyphs.Store(C, NewGlyph(C));
}

// Only the glyphs the face draws itself are kept: which font a fallback
// comes from, and whether any has the character, is fontconfig's to say.
TGlyph TFontFace::NewGlyph(char32_t C) {
  const char32_t key = TGlyphTable::Key(C);
  if (FKept)
    if (auto kept = FKept->Glyphs.find(key); kept != FKept->Glyphs.end()) return kept->second;
  const bool own = Has(C) || IsControl(C);
  if (TFontFace* source = own ? nullptr : FallbackFor(C)) return source->Glyph(C);
  std::optional<TGlyph> glyph = Render(C);
  // A glyph FreeType failed to draw is blank now, not in every later start.
  if (!glyph) return TGlyph{};
  if (FKept && own) {
    FKept->Glyphs.emplace(key, *glyph);
    GlyphKept();
  }
  return std::move(*glyph);
}

bool TFontFace::Has(char32_t C) const { return FT_Get_Char_Index(FImpl->File->Face, C) != 0; }

std::optional<TGlyph> TFontFace::Render(char32_t C) const {
  Rendered().fetch_add(1, std::memory_order_relaxed);
  TGlyph g;
  FT_Face face = FImpl->SizedFace();
  FT_UInt index = FT_Get_Char_Index(face, C);
  FT_Int32 flags = FRendering.Monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | flags) != 0 ||
      FT_Render_Glyph(face->glyph, FRendering.Monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
    return std::nullopt;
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
      uint8_t v = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0) : row[x];
      g.Coverage[std::size_t(y) * g.Width + x] = v;
    }
  }
  g.Whole = std::all_of(g.Coverage.begin(), g.Coverage.end(), [](uint8_t v) { return v == 0 || v == 255; });
  FindInk(g);
  return g;
}

// The fallback is drawn at this face's em size and rendering, on this face's
// baseline, so a line keeps one height whatever its characters. Each face
// opens its own fallbacks: faces that fall back on each other would
// otherwise keep each other alive.
TFontFace* TFontFace::FallbackFor(char32_t C) {
  std::optional<TFontFile> file = FallbackFontFile(FFamily, Bold(), Italic(), C);
  if (!file || (file->Path == FPath && file->Index == FIndex)) return nullptr;
  std::shared_ptr<TFontFace>& face = FFallbacks[{file->Path, file->Index}];
  if (!face) face = Open(*file, FRendering);
  return face && face->Has(C) ? face.get() : nullptr;
}

std::u32string DecodeUtf8(std::string_view Text) {
  // ASCII, as most texts are, is widened as it is.
  if (std::all_of(Text.begin(), Text.end(), [](char Ch) { return static_cast<unsigned char>(Ch) < 0x80; }))
    return std::u32string(Text.begin(), Text.end());
  std::u32string out;
  out.reserve(Text.size());
  for (std::size_t pos = 0; pos < Text.size();) out.push_back(Utf8Decode(Text, pos));
  return out;
}
