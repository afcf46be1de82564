#include "platform/style/Text.h"

#include "platform/style/CairoLibrary.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

// Pango, fontconfig and the libraries under them (GLib, HarfBuzz, FriBidi, FreeType and more) are
// opened on the first text, not with the app: a window whose first frame has no text starts
// without loading them. Fontconfig's functions come through Pango's library, which needs it.
#define BRISVANE_PANGO_FUNCTIONS(X)             \
    X(g_object_unref)                           \
    X(pango_cairo_context_set_font_options)     \
    X(pango_cairo_font_map_new_for_font_type)   \
    X(pango_cairo_show_layout)                  \
    X(pango_context_set_round_glyph_positions)  \
    X(pango_fc_font_map_set_config)             \
    X(pango_font_description_free)              \
    X(pango_font_description_new)               \
    X(pango_font_description_set_absolute_size) \
    X(pango_font_description_set_family_static) \
    X(pango_font_description_set_weight)        \
    X(pango_font_map_create_context)            \
    X(pango_layout_get_baseline)                \
    X(pango_layout_get_pixel_extents)           \
    X(pango_layout_new)                         \
    X(pango_layout_set_font_description)        \
    X(pango_layout_set_single_paragraph_mode)   \
    X(pango_layout_set_text)                    \
    X(pango_layout_set_width)                   \
    X(pango_layout_set_wrap)                    \
    X(FcConfigAppFontAddFile)                   \
    X(FcConfigCreate)                           \
    X(FcConfigDestroy)                          \
    X(FcConfigSetCurrent)                       \
    X(FcConfigSubstitute)                       \
    X(FcDefaultSubstitute)                      \
    X(FcFini)                                   \
    X(FcFontMatch)                              \
    X(FcPatternBuild)                           \
    X(FcPatternDestroy)                         \
    X(FcPatternGetString)

struct TPango {
#define BRISVANE_PANGO_POINTER(name) decltype(&::name) name;
    BRISVANE_PANGO_FUNCTIONS(BRISVANE_PANGO_POINTER)
#undef BRISVANE_PANGO_POINTER
};

constexpr const char* PangoLibrary = "libpangocairo-1.0.so.0";

TPango LoadPango() {
    void* library = OpenLibraryOrDie(PangoLibrary, "draw text");
    TPango pango{};
#define BRISVANE_PANGO_RESOLVE(name) \
    pango.name = reinterpret_cast<decltype(pango.name)>(SymbolOrDie(library, PangoLibrary, #name));
    BRISVANE_PANGO_FUNCTIONS(BRISVANE_PANGO_RESOLVE)
#undef BRISVANE_PANGO_RESOLVE
    return pango;
}

// Kept to the end of the process: layouts may outlive any one caller.
const TPango& Pango() {
    static const TPango pango = LoadPango();
    return pango;
}

// Debian's fonts-roboto; the first directory holding the regular face wins.
constexpr const char* RobotoDirs[] = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/",
    "/usr/share/fonts/truetype/roboto/hinted/",
    "/usr/share/fonts/truetype/roboto/unhinted/",
    "/usr/share/fonts/truetype/roboto/",
};
constexpr const char* RobotoFaces[] = {"Roboto-Regular.ttf", "Roboto-Medium.ttf"};
constexpr FcChar8 RobotoFamily[] = "Roboto";

// A cache this large holds every text of a window many times over; past it, start afresh.
constexpr std::size_t MaxCachedLayouts = 512;

long GShapeCount = 0;

bool FileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Adds Roboto to config from the Debian path; returns false when it is not installed there.
bool AddDebianRoboto(FcConfig* config) {
    for (const char* dir : RobotoDirs) {
        if (!FileExists(std::string(dir) + RobotoFaces[0])) continue;
        for (const char* face : RobotoFaces) {
            std::string path = std::string(dir) + face;
            if (FileExists(path))
                Pango().FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
        }
        return true;
    }
    return false;
}

// Whether a matched font is of the Roboto family: fontconfig gives its nearest font, whatever
// family, when it has no Roboto.
bool IsRoboto(FcPattern* match) {
    FcChar8* family = nullptr;
    for (int i = 0; Pango().FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(family), reinterpret_cast<const char*>(RobotoFamily)) == 0)
            return true;
    return false;
}

// Fallback: whatever file the system's fontconfig gives for "Roboto" at each weight. This is the
// full font discovery the Debian path avoids, so it only runs where that path is missing.
bool AddMatchedRoboto(FcConfig* config) {
    bool added = false;
    for (int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_MEDIUM}) {
        FcPattern* pattern = Pango().FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, RobotoFamily, FC_WEIGHT,
                                                    FcTypeInteger, weight, nullptr);
        Pango().FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        Pango().FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcPattern* match = Pango().FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            if (IsRoboto(match) && Pango().FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                added = Pango().FcConfigAppFontAddFile(config, file) || added;
            Pango().FcPatternDestroy(match);
        }
        Pango().FcPatternDestroy(pattern);
    }
    return added;
}

struct TLayoutKey {
    std::string Text;
    long PixelSize64;  // the pixel size in 1/64 pixel
    TFontWeight Weight;
    int WrapPixels;
    friend bool operator==(const TLayoutKey&, const TLayoutKey&) = default;
};

struct TLayoutKeyHash {
    std::size_t operator()(const TLayoutKey& k) const {
        std::size_t h = std::hash<std::string>()(k.Text);
        h = h * 31 + std::hash<long>()(k.PixelSize64);
        h = h * 31 + static_cast<std::size_t>(k.Weight);
        return h * 31 + std::hash<int>()(k.WrapPixels);
    }
};

// The private font set, Pango's context over it and the layout cache; built on the first text so
// start-up pays nothing for fonts.
class TTextSystem {
public:
    TTextSystem() {
        FcConfig* config = Pango().FcConfigCreate();
        if (AddDebianRoboto(config) || AddMatchedRoboto(config)) {
            // Current, so that nothing below Pango falls back to loading the system's whole configuration.
            Pango().FcConfigSetCurrent(config);
        } else {
            // Said once, as the text system is made once; the text then comes in whatever font the
            // system's configuration has, boxes when it has none.
            std::fprintf(stderr, "Brisvane: no Roboto font found; text is drawn in a fallback font\n");
            Pango().FcConfigDestroy(config);
            config = nullptr;
        }
        FFontMap = Pango().pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (config) {
            FPrivateConfig = true;
            Pango().pango_fc_font_map_set_config(reinterpret_cast<PangoFcFontMap*>(FFontMap), config);
            Pango().FcConfigDestroy(config);  // the font map and fontconfig hold their own references
        }
        FContext = Pango().pango_font_map_create_context(FFontMap);
        cairo_font_options_t* options = Cairo().cairo_font_options_create();
        // Unhinted outlines at fractional positions, grey antialiasing: as Android draws text.
        Cairo().cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        Cairo().cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        Cairo().cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        Pango().pango_cairo_context_set_font_options(FContext, options);
        Cairo().cairo_font_options_destroy(options);
        Pango().pango_context_set_round_glyph_positions(FContext, FALSE);
    }

    ~TTextSystem() {
        FLayouts.clear();
        Pango().g_object_unref(FContext);
        if (FPrivateConfig) {
            // The font map does not let go of its configuration when it is finalised; hand it back, then
            // let fontconfig drop it as its current one.
            Pango().pango_fc_font_map_set_config(reinterpret_cast<PangoFcFontMap*>(FFontMap), nullptr);
            Pango().g_object_unref(FFontMap);
            Pango().FcFini();
        } else {
            Pango().g_object_unref(FFontMap);
        }
    }

    TTextLayout& Layout(std::string_view text, float pixelSize, TFontWeight weight, int wrapPixels) {
        TLayoutKey key{std::string(text), std::lround(pixelSize * 64), weight, wrapPixels};
        auto found = FLayouts.find(key);
        if (found != FLayouts.end()) return *found->second;
        if (FLayouts.size() >= MaxCachedLayouts) FLayouts.clear();

        ++GShapeCount;
        PangoLayout* layout = Pango().pango_layout_new(FContext);
        PangoFontDescription* font = Pango().pango_font_description_new();
        Pango().pango_font_description_set_family_static(font, "Roboto");
        Pango().pango_font_description_set_weight(
            font, weight == TFontWeight::Medium ? PANGO_WEIGHT_MEDIUM : PANGO_WEIGHT_NORMAL);
        Pango().pango_font_description_set_absolute_size(font, key.PixelSize64 * (PANGO_SCALE / 64.0));
        Pango().pango_layout_set_font_description(layout, font);
        Pango().pango_font_description_free(font);
        if (wrapPixels > 0) {
            Pango().pango_layout_set_width(layout, wrapPixels * PANGO_SCALE);
            Pango().pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        } else {
            Pango().pango_layout_set_single_paragraph_mode(layout, TRUE);
        }
        Pango().pango_layout_set_text(layout, key.Text.data(), static_cast<int>(key.Text.size()));
        auto entry = std::make_unique<TTextLayout>(layout);
        TTextLayout& result = *entry;
        FLayouts.emplace(std::move(key), std::move(entry));
        return result;
    }

private:
    PangoFontMap* FFontMap = nullptr;
    PangoContext* FContext = nullptr;
    bool FPrivateConfig = false;
    std::unordered_map<TLayoutKey, std::unique_ptr<TTextLayout>, TLayoutKeyHash> FLayouts;
};

TTextSystem& TextSystem() {
    static TTextSystem system;
    return system;
}

}  // namespace

TTextLayout::TTextLayout(PangoLayout* layout) : FLayout(layout) {
    PangoRectangle ink, logical;
    Pango().pango_layout_get_pixel_extents(FLayout, &ink, &logical);
    FWidth = logical.width;
    FHeight = logical.height;
    FBaseline = PANGO_PIXELS(Pango().pango_layout_get_baseline(FLayout));
    FInkX = ink.x;
    FInkY = ink.y;
    FInkWidth = ink.width;
    FInkHeight = ink.height;
}

TTextLayout::~TTextLayout() {
    if (FMask) Cairo().cairo_surface_destroy(FMask);
    Pango().g_object_unref(FLayout);
}

cairo_surface_t* TTextLayout::Mask() {
    if (!FMask && FInkWidth > 0 && FInkHeight > 0) {
        FMask = Cairo().cairo_image_surface_create(CAIRO_FORMAT_A8, FInkWidth, FInkHeight);
        cairo_t* cr = Cairo().cairo_create(FMask);
        Cairo().cairo_move_to(cr, -FInkX, -FInkY);
        Pango().pango_cairo_show_layout(cr, FLayout);
        Cairo().cairo_destroy(cr);
        Cairo().cairo_surface_flush(FMask);
    }
    return FMask;
}

TTextLayout& CachedTextLayout(std::string_view text, float pixelSize, TFontWeight weight, int wrapPixels) {
    return TextSystem().Layout(text, pixelSize, weight, wrapPixels);
}

TTextMetrics MeasureText(std::string_view text, const TTextFormat& format, float scale, float wrapWidth) {
    const TTextLayout& layout =
        CachedTextLayout(text, format.Size * scale, format.Weight, TextWrapPixels(format, scale, wrapWidth));
    return {layout.Width() / scale, layout.Height() / scale, layout.Baseline() / scale};
}

long TextShapeCount() { return GShapeCount; }

int TextWrapPixels(const TTextFormat& format, float scale, float wrapWidth) {
    return format.WordWrap && wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth * scale))) : 0;
}
