/*
 * Paints the style's controls into memory buffers and checks the pixels they leave. ExpectProbes
 * compares single points with exact or blended colours, HasInkOtherThan searches areas for
 * anything but their ground colour, and MatchesGolden holds whole pictures against stored
 * references. Scenes supplies the composed windows, while tests of one control call its painter
 * directly. The dialog tests place their probes by what DialogGeometry returns for the same
 * bounds, text and density as were painted.
 */
#include <gtest/gtest.h>

#include "Frame.h"
#include "Scenes.h"

namespace {

using namespace AndroidStyle;

// The phone's window: 1080 x 2400 pixels less the 24-unit status bar, at 420 dpi.
constexpr float WindowWidth = 1080 / PhoneDensity;
// 63 pixels are 24 * 2.625. The window comes to 411.43 x 890.29 units, which TFrame rounds back to
// 1080 x 2337 pixels.
constexpr float WindowHeight = (2400 - 63) / PhoneDensity;

struct TProbe {
    const char* What;
    float X, Y;
    std::uint32_t Expected;
    int Tolerance = 0;  // 0 for the colours the style gives exactly; 1 for blends of translucent fills
};

// Compares alpha, red, green and blue one by one, so a tolerance of 1 allows each channel to be
// off by 1. A miss is reported with its name and both colours, and the remaining probes still run.
void ExpectProbes(const TFrame& f, std::initializer_list<TProbe> probes) {
    for (const TProbe& p : probes) {
        std::uint32_t actual = f.Probe(p.X, p.Y);
        bool near = true;
        for (int shift : {24, 16, 8, 0})
            near = near && std::abs(static_cast<int>((actual >> shift) & 0xFF) -
                                    static_cast<int>((p.Expected >> shift) & 0xFF)) <= p.Tolerance;
        EXPECT_TRUE(near) << p.What << " at (" << p.X << ", " << p.Y << "): " << ColourName(actual) << ", expected "
                          << ColourName(p.Expected);
    }
}

// What the style's entry for a name gives: its painter (null for an unknown name) and its opacity.
TStylePainter PainterOf(std::string_view name) {
    const TStyleEntry* style = FindStyle(name);
    return style ? style->Painter : nullptr;
}
bool IsOpaque(std::string_view name) {
    const TStyleEntry* style = FindStyle(name);
    return style && style->Opaque;
}

// A translucent colour over an opaque one, as the probes of translucent fills expect it.
std::uint32_t Over(std::uint32_t top, std::uint32_t under) {
    // The top colour carries straight, not premultiplied, alpha, and the one beneath must be
    // opaque, as the result's alpha is set to 255 regardless. Adding 0.5 rounds to nearest:
    // 0x80000000 over white leaves 255 * 127 / 255 = 127 in each channel, so 0xFF7F7F7F.
    double a = (top >> 24) / 255.0;
    auto ch = [&](int s) {
        return static_cast<std::uint32_t>(((top >> s) & 0xFF) * a + ((under >> s) & 0xFF) * (1 - a) + 0.5) << s;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// Names match whatever their case, as the two spellings of the drawer button show, but otherwise
// in full: a trailing space or an empty name finds nothing.
TEST(PainterTest, EveryStyleNameFindsItsPainter) {
    struct {
        const char* Name;
        TStylePainter Painter;
    } cases[] = {
        {"backgroundstyle", PaintBackground},
        {"toolbarstyle", PaintToolBar},
        {"buttonstyle", PaintButton},
        {"drawertoolbutton", PaintDrawerToolButton},
        {"DrawerToolButton", PaintDrawerToolButton},
        {"listboxstyle", PaintListBox},
        {"listboxitemstyle", PaintListBoxItem},
        {"multiviewstyle", PaintMultiView},
        {"dialogstyle", PaintDialog},
        {"", nullptr},
        {"buttonstyle ", nullptr},
        {"dropline", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(PainterOf(c.Name), c.Painter) << '"' << c.Name << '"';
}

// A style that says it is opaque paints every pixel of its bounds opaque, in every state; the window
// relies on it to leave those pixels out beneath.
TEST(PainterTest, OpaqueStylesCoverTheirBounds) {
    const char* names[] = {"backgroundstyle", "toolbarstyle",     "buttonstyle",    "drawertoolbutton",
                           "listboxstyle",    "listboxitemstyle", "multiviewstyle", "dialogstyle"};
    // The edges fall between pixels on purpose of the check: 3.3 * 2.625 = 8.66 and 97.1 * 2.625 =
    // 254.89, so a painter has to round to columns 9 and 255 as the loops below do, or an edge
    // column stays transparent.
    TRectF bounds{3.3f, 2.7f, 97.1f, 46.6f};
    for (const char* name : names) {
        bool opaque = IsOpaque(name);
        // Gathers all four states of a style, so one uncovered pixel in a single state is enough
        // to clear it.
        bool allCovered = true;
        for (bool pressed : {false, true})
            for (bool selected : {false, true}) {
                TFrame f(100, 50, 0x00000000);  // transparent: anything not painted opaque shows
                PainterOf(name)(f.Canvas,
                                {.Bounds = bounds, .Text = "Menu 1", .Pressed = pressed, .Selected = selected});
                for (int y = static_cast<int>(std::lround(bounds.Top * PhoneDensity));
                     y < std::lround(bounds.Bottom * PhoneDensity); ++y)
                    for (int x = static_cast<int>(std::lround(bounds.Left * PhoneDensity));
                         x < std::lround(bounds.Right * PhoneDensity); ++x)
                        allCovered = allCovered && (f.Image.At(x, y) >> 24) == 0xFF;
            }
        // Works both ways: a style that claims to be opaque must cover everything, and one that
        // does not must leave at least one pixel uncovered in some state.
        EXPECT_EQ(allCovered, opaque) << name;
    }
    EXPECT_FALSE(IsOpaque("unknown"));
    EXPECT_TRUE(IsOpaque("ToolBarStyle"));
}

TEST(PainterTest, PhoneWindowWithTheDrawerClosed) {
    // The frame starts out bright green, so a pixel that no painter reaches fails its probe.
    TFrame f(WindowWidth, WindowHeight);
    Scenes::PaintMainArea(f.Canvas, WindowWidth, WindowHeight);
    // The toolbar ends at 48 * 2.625 = 126 pixels. The probes at 47.8 and 48.2 come to 125.5 and
    // 126.5, the rows on either side of that edge. The screen button spans 112 to 185 across and
    // 184 to 228 down, so with its inset of 2 the panel starts at 114 and 186.
    ExpectProbes(f, {
                        {"toolbar", 200, 24, 0xFFFFFFFF},
                        {"toolbar's last row", 200, 47.8f, 0xFFFFFFFF},
                        {"background below the toolbar", 200, 48.2f, 0xFFEEEEEE},
                        {"background", 300, 800, 0xFFEEEEEE},
                        // The bars: 18 x 2, 6 apart, centred in the button at 5..53.
                        {"first bar", 29, 23, 0xFF767676},
                        {"second bar", 29, 29, 0xFF767676},
                        {"third bar", 29, 35, 0xFF767676},
                        {"bar's left end", 20.2f, 23, 0xFF767676},
                        {"bar's right end", 37.8f, 23, 0xFF767676},
                        {"between bars", 29, 26, 0xFFFFFFFF},
                        {"between bars", 29, 32, 0xFFFFFFFF},
                        {"above the bars", 29, 21.5f, 0xFFFFFFFF},
                        {"below the bars", 29, 36.5f, 0xFFFFFFFF},
                        {"left of the bars", 19.5f, 23, 0xFFFFFFFF},
                        {"right of the bars", 38.5f, 23, 0xFFFFFFFF},
                        {"drawer button's strip below the toolbar", 29, 50, 0xFFEEEEEE},
                        // The screen button's panel, inset 2 from its edges.
                        {"button panel", 116, 188, Over(ButtonColor, 0xFFEEEEEE), 1},
                        {"inset left of the panel", 113, 200, 0xFFEEEEEE},
                        {"inset above the panel", 150, 185, 0xFFEEEEEE},
                    });
    // The bars' edges in device pixels: across 52.5 and 99.75, down 57.75 and 63 (rounded).
    for (auto [x, y, bar] : {std::tuple{52, 60, false},
                             {53, 60, true},
                             {99, 60, true},
                             {100, 60, false},
                             {70, 57, false},
                             {70, 58, true},
                             {70, 62, true},
                             {70, 63, false}})
        EXPECT_EQ(f.Image.At(x, y), bar ? 0xFF767676 : 0xFFFFFFFF) << x << ", " << y;
    // The caption: ink in the middle of the button, nothing near its edges.
    std::uint32_t panel = Over(ButtonColor, 0xFFEEEEEE);
    // The three areas lie inside the panel, clear of the inset, so the panel's blended colour is
    // the ground for all of them.
    EXPECT_TRUE(HasInkOtherThan(f.Image, 120, 196, 177, 216, PhoneDensity, panel));
    EXPECT_FALSE(HasInkOtherThan(f.Image, 115, 222, 182, 225, PhoneDensity, panel));
    EXPECT_FALSE(HasInkOtherThan(f.Image, 115, 187, 182, 192, PhoneDensity, panel));
    // Channels may differ by 8, and 0.2 % of the 1080 x 2337 pixels, some 5000, may differ by
    // more. Small changes in the edges of glyphs pass, a moved control does not have to be caught
    // here alone as the probes above pin the places.
    EXPECT_TRUE(MatchesGolden(f.Image, "style_phone_closed", {8, 0.002}));
}

TEST(PainterTest, PressedLooks) {
    TFrame f(WindowWidth, 300);
    Scenes::PaintMainArea(f.Canvas, WindowWidth, 300, {.ButtonPressed = true});
    // The main area has already painted this button in its normal state, which puts down bars but
    // no background. Painting it again pressed therefore blends its background straight over the
    // toolbar and, below 48, over the window's background.
    PaintDrawerToolButton(f.Canvas, {.Bounds = Scenes::DrawerButton, .Pressed = true});
    std::uint32_t pressedPanel = Over(ButtonPressedColor, 0xFFEEEEEE);
    // The ripple is half way out from its centre at (132, 204). The probe at (120, 190) is 18.4
    // units from there and must be covered; the one at (182, 225) is 54.2 units away and must
    // still show the bare pressed panel.
    ExpectProbes(
        f, {
               {"drawer button's pressed background", 8, 8, Over(DrawerPressedColor, 0xFFFFFFFF), 1},
               {"drawer button's pressed background below the toolbar", 8, 51, Over(DrawerPressedColor, 0xFFEEEEEE), 1},
               {"bars over it", 29, 23, 0xFF767676},
               {"pressed panel, beyond the ripple", 182, 225, pressedPanel, 1},
               {"ripple", 120, 190, Over(RippleColor, pressedPanel), 1},
               {"inset", 113, 200, 0xFFEEEEEE},
           });
    // Pressed is lighter than the normal panel and nearly opaque.
    EXPECT_GT(pressedPanel & 0xFF, Over(ButtonColor, 0xFFEEEEEE) & 0xFF);
    EXPECT_GE(ButtonPressedColor >> 24, 0xE0u);
}

// "empleados" at 18 is some 87 units wide on the 73-unit button: centred, about 7 units of it lie
// beyond each edge, and are cut there, in every state.
TEST(PainterTest, AButtonsCaptionIsCutAtTheButtonsEdgesStillCentred) {
    const TRectF b = Scenes::ScreenButton;
    const TTextFormat caption{ButtonFontSize};
    // A precondition for the rest: if a change of font or size made the caption fit, there would
    // be nothing to cut. The 10 units to spare put at least 5 beyond each edge when it is centred.
    ASSERT_GT(MeasureText("empleados", caption, PhoneDensity).Width, b.Width() + 10);
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "normal");
        // Only the button is painted on this plain ground, so any other colour outside its bounds
        // comes from the caption.
        TFrame f(WindowWidth, 300, BackgroundColor);
        PaintButton(f.Canvas, {.Bounds = b, .Text = "empleados", .Pressed = pressed});
        const float top = b.Top + 10, bottom = b.Bottom - 10;  // the caption's rows
        EXPECT_FALSE(HasInkOtherThan(f.Image, 0, b.Top, b.Left - 0.2f, b.Bottom, PhoneDensity, BackgroundColor))
            << "left of the button";
        // The right edge falls inside a pixel, at 185 * 2.625 = 485.6, and that pixel belongs to
        // the button. Starting 0.2 units further, at 486.15, leaves it out.
        EXPECT_FALSE(
            HasInkOtherThan(f.Image, b.Right + 0.2f, b.Top, WindowWidth, b.Bottom, PhoneDensity, BackgroundColor))
            << "right of the button";
        // Within the 2-unit inset the window's background shows, so ink there is the caption's.
        EXPECT_TRUE(HasInkOtherThan(f.Image, b.Left, top, b.Left + 1, bottom, PhoneDensity, BackgroundColor))
            << "its first letter";
        // The panel ends 2 units short of the edge, so a caption confined to the panel would leave
        // this strip bare.
        EXPECT_TRUE(HasInkOtherThan(f.Image, b.Right - 1, top, b.Right, bottom, PhoneDensity, BackgroundColor))
            << "its last letter";
    }
}

// At progress 1 the panel covers 0 to 250 and the rest of the window is dimmed to 0.7: 238 becomes
// 167 (0xA7) and 255 becomes 179 (0xB3). The list itself is not dimmed and stays pure white.
TEST(PainterTest, OpenDrawerOverTheDimmedWindow) {
    TFrame f(WindowWidth, WindowHeight);
    Scenes::PaintSlide(f.Canvas, WindowWidth, WindowHeight, 1);
    // Entries are 44 units high, so the selected second one spans 44 to 88, and the probes at 87.8
    // and 88.2 take the pixel rows on either side of its lower edge. The border line occupies the
    // unit after the panel's 250, over the dimmed window.
    ExpectProbes(f, {
                        {"dimmed background", 300, 400, 0xFFA7A7A7},
                        {"dimmed toolbar", 300, 24, 0xFFB3B3B3},
                        {"list", 200, 400, 0xFFFFFFFF},
                        {"unselected entry", 200, 2, 0xFFFFFFFF},
                        {"selected entry", 200, 46, 0xFFDFDFDF},
                        {"selected entry's last row", 200, 87.8f, 0xFFDFDFDF},
                        {"entry below it", 200, 88.2f, 0xFFFFFFFF},
                        {"list's last unit", 249.5f, 400, 0xFFFFFFFF},
                        {"border line", 250.5f, 400, 0xFFD8D8D8},
                        {"border line at the top", 250.5f, 1, 0xFFD8D8D8},
                        {"dimmed area right of it", 251.5f, 400, 0xFFA7A7A7},
                    });
    // Each entry's text lies at 3 from the left, vertically centred.
    for (int i = 0; i < 3; ++i) {
        float top = i * ListItemHeight;
        // PaintSlide selects entry 1 unless told otherwise, so that entry's ground is the selected
        // colour.
        std::uint32_t under = i == 1 ? ListItemSelectedColor : ListBoxColor;
        SCOPED_TRACE(i);
        EXPECT_TRUE(HasInkOtherThan(f.Image, 3, top + 12, 70, top + 32, PhoneDensity, under));
        // Entry edges can fall inside a pixel, as 44 * 2.625 = 115.5. Keeping half a unit away
        // from the top and bottom leaves out rows that may hold the neighbour's colour.
        EXPECT_FALSE(HasInkOtherThan(f.Image, 0, top + 0.5f, 2.9f, top + 43.5f, PhoneDensity, under));
        EXPECT_FALSE(HasInkOtherThan(f.Image, 0, top + 0.5f, 249, top + 8, PhoneDensity, under));
        // Stops at 249, short of the border line at 250, which would count as ink.
        EXPECT_FALSE(HasInkOtherThan(f.Image, 80, top + 0.5f, 249, top + 43.5f, PhoneDensity, under));
    }
    EXPECT_TRUE(MatchesGolden(f.Image, "style_phone_open", {8, 0.002}));
}

// At half way the panel's left edge is at -125, so its left half is painted off the canvas and its
// right edge lies at 125, with the border line in the unit after it. The dimming is half that of
// the open drawer, 0.15 instead of 0.3.
TEST(PainterTest, MidSlide) {
    TFrame f(WindowWidth, WindowHeight);
    Scenes::PaintSlide(f.Canvas, WindowWidth, WindowHeight, 0.5f);
    ExpectProbes(f, {
                        {"half-dimmed background", 300, 400, 0xFFCACACA},  // 238 * 0.85
                        {"panel's visible half", 100, 400, 0xFFFFFFFF},
                        {"border line", 125.5f, 400, 0xFFD8D8D8},
                        {"half-dimmed bars beside it", 126.5f, 400, 0xFFCACACA},
                    });
}

// Early in its spread the ripple covers the touch itself but not a point 50 units to the left.
TEST(PainterTest, ListEntryRipple) {
    TFrame f(250, 44, 0xFFFFFFFF);
    PaintListBoxItem(f.Canvas,
                     {.Bounds = {0, 0, 250, 44}, .Text = "Menu 1", .RippleCentre = {200, 22}, .RippleProgress = 0.1f});
    ExpectProbes(f, {
                        {"ripple at the touch", 200, 22, Over(RippleColor, 0xFFFFFFFF), 1},
                        {"beyond its radius", 150, 22, 0xFFFFFFFF},
                    });
    // Fully spread, the ripple would cover the whole entry, so only its opacity of 0 can keep the
    // touched point white.
    TFrame faded(250, 44, 0xFFFFFFFF);
    PaintListBoxItem(faded.Canvas,
                     {.Bounds = {0, 0, 250, 44}, .RippleCentre = {200, 22}, .RippleProgress = 1, .RippleAlpha = 0});
    EXPECT_EQ(faded.Probe(200, 22), 0xFFFFFFFFu);
    // At full progress the radius reaches the corner farthest from the touch, here either left
    // one: the root of 200² + 22², about 201.2.
    EXPECT_NEAR(RippleRadius({0, 0, 250, 44}, {200, 22}, 1), std::hypot(200.0f, 22.0f), 0.01);
}

TEST(PainterTest, ErrorDialog) {
    TFrame f(WindowWidth, WindowHeight);
    Scenes::PaintMainArea(f.Canvas, WindowWidth, WindowHeight);
    const char* message = "Argument out of range";
    // The scrim is translucent, so the main area has to be painted first for its colours to show
    // through.
    PaintDialog(f.Canvas, {.Bounds = {0, 0, WindowWidth, WindowHeight}, .Text = message});
    // Asks for the layout with the same bounds, text and density as the call above, so that the
    // probes follow the card if its measures change.
    TDialogGeometry g = DialogGeometry({0, 0, WindowWidth, WindowHeight}, message, PhoneDensity);
    EXPECT_FLOAT_EQ(g.Card.Width(), DialogMaxWidth);
    EXPECT_NEAR(g.Card.Left + g.Card.Width() / 2, WindowWidth / 2, 0.01);
    EXPECT_NEAR(g.Card.Top + g.Card.Height() / 2, WindowHeight / 2, 0.01);
    // The intersection equals the button only if the button lies wholly inside the card.
    EXPECT_EQ(g.Card.Intersect(g.Button), g.Button);
    EXPECT_NEAR(g.Button.Right, g.Card.Right - DialogButtonPadding, 0.01);
    EXPECT_GT(g.Button.Top, g.Message.Bottom);
    ExpectProbes(f, {
                        {"scrim over the background", 300, 800, Over(DialogScrimColor, 0xFFEEEEEE), 1},
                        {"scrim over the toolbar", 300, 24, Over(DialogScrimColor, 0xFFFFFFFF), 1},
                        {"card", g.Card.Left + 4, g.Card.Top + 4, DialogColor},
                        {"card below the message", g.Card.Left + 4, g.Message.Bottom + 4, DialogColor},
                    });
    EXPECT_TRUE(HasInkOtherThan(f.Image, g.Message.Left, g.Message.Top, g.Message.Right, g.Message.Bottom, PhoneDensity,
                                DialogColor));
    EXPECT_TRUE(HasInkOtherThan(f.Image, g.Button.Left, g.Button.Top, g.Button.Right, g.Button.Bottom, PhoneDensity,
                                DialogColor));
    EXPECT_TRUE(MatchesGolden(f.Image, "style_error_dialog", {8, 0.002}));

    // A long message wraps inside the card; a narrow window narrows the card.
    std::string longMessage(40, 'x');
    // The 40 letters without a space come first, followed by six phrases of 17 characters, 142 in
    // all. The text thus holds both an unbroken run and places to wrap.
    for (int i = 0; i < 6; ++i) longMessage += " a longer message";
    TDialogGeometry wrapped = DialogGeometry({0, 0, WindowWidth, WindowHeight}, longMessage, PhoneDensity);
    EXPECT_GT(wrapped.Message.Height(), 2 * g.Message.Height());
    EXPECT_GT(wrapped.Card.Height(), g.Card.Height());
    // 200 units are too few for the card's greatest width, so the window less a margin on each
    // side decides.
    TDialogGeometry narrow = DialogGeometry({0, 0, 200, 400}, message, PhoneDensity);
    EXPECT_FLOAT_EQ(narrow.Card.Width(), 200 - 2 * DialogMargin);
}

// However long the message and however low the window, the card keeps within the window less its
// margins and its button row shows: the message takes what room is left, in whole lines.
TEST(PainterTest, TheDialogsCardStaysInTheWindowAndItsButtonRowShows) {
    std::string longMessage =
        "broken-cliente.xml, line 1: component 'Layouthijo' (TLayout), property 'Align': unknown identifier 'Sideways'";
    for (int i = 0; i < 4; ++i) longMessage += " and more of it";
    // Cut says whether the message is too tall for the room above the button row, and so which of
    // the two sets of checks below applies.
    struct {
        const char* Name;
        float Width, Height, Density;
        const char* Message;
        bool Cut;
    } cases[] = {
        {"phone, short message", WindowWidth, WindowHeight, PhoneDensity, "Argument out of range", false},
        {"phone, long message", WindowWidth, WindowHeight, PhoneDensity, longMessage.c_str(), false},
        {"watch, long message", 227, 203, 2, longMessage.c_str(), true},
        {"watch, short message", 227, 203, 2, "Argument out of range", false},
        {"low window, long message", 400, 160, PhoneDensity, longMessage.c_str(), true},
        {"window too low for any line", 300, 130, PhoneDensity, longMessage.c_str(), true},
        {"window lower than the button row with margins", 300, 80, PhoneDensity, longMessage.c_str(), true},
    };
    // Has to describe the message's text as the dialog lays it out, since the uncut cases compare
    // heights to within 0.001. A change of the dialog's message format must be repeated here.
    const TTextFormat format{DialogMessageFontSize, TFontWeight::Regular, TTextAlign::Leading, TTextAlign::Leading,
                             true};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRectF window{0, 0, c.Width, c.Height};
        const TDialogGeometry g = DialogGeometry(window, c.Message, c.Density);
        // The margins shrink evenly once the window cannot hold both of them and the button row,
        // and stop at 0 when it is no higher than the row itself. The row is kept at the expense
        // of the margins.
        const float margin = std::max(0.0f, std::min(DialogMargin, (c.Height - DialogButtonBarHeight) / 2));
        EXPECT_GE(g.Card.Top, margin - 0.01f);
        EXPECT_LE(g.Card.Bottom, c.Height - margin + 0.01f);
        EXPECT_EQ(g.Card.Intersect(g.Button), g.Button);
        // The button is centred in its row at the foot of the card, with half of the spare height
        // below it.
        EXPECT_NEAR(g.Card.Bottom - g.Button.Bottom, (DialogButtonBarHeight - DialogButtonHeight) / 2, 0.01);
        EXPECT_LE(g.Message.Bottom, g.Card.Bottom - DialogButtonBarHeight + 0.01f);
        // Measured at the width the dialog gave the message, so that the lines break at the same
        // places.
        const float full = MeasureText(c.Message, format, c.Density, g.Message.Width()).Height;
        const float line = MeasureText("x", format, c.Density).Height;
        if (!c.Cut) {
            EXPECT_NEAR(g.Message.Height(), full, 0.001);
            continue;
        }
        EXPECT_LT(g.Message.Height(), full);
        const float lines = g.Message.Height() / line;
        // The height divided by that of one line must be a whole number; 0 passes too, for a
        // window with no room for any line.
        EXPECT_NEAR(lines, std::round(lines), 0.001) << "whole lines";
        // Nothing of the cut text shows below its last whole line.
        TFrame f(c.Width, c.Height, 0xFFEEEEEE, c.Density);
        PaintDialog(f.Canvas, {.Bounds = window, .Text = c.Message});
        // Searches from just below the message to just above the button. The larger of the two
        // tops keeps the search inside the card when no line of the message is left.
        EXPECT_FALSE(HasInkOtherThan(f.Image, g.Card.Left + 1, std::max(g.Card.Top + 1, g.Message.Bottom + 0.5f),
                                     g.Card.Right - 1, g.Button.Top - 0.5f, c.Density, DialogColor));
        EXPECT_TRUE(HasInkOtherThan(f.Image, g.Button.Left, g.Button.Top, g.Button.Right, g.Button.Bottom, c.Density,
                                    DialogColor));
    }
}

TEST(PainterTest, PressedDialogButton) {
    TFrame f(WindowWidth, WindowHeight, 0xFFEEEEEE);
    // For a dialog, pressed means its OK button. The probe sits 2 units in from the button's
    // corner, clear of the rounding at the edge, where the pressed colour blends over the card.
    PaintDialog(f.Canvas, {.Bounds = {0, 0, WindowWidth, WindowHeight}, .Text = "x", .Pressed = true});
    TDialogGeometry g = DialogGeometry({0, 0, WindowWidth, WindowHeight}, "x", PhoneDensity);
    ExpectProbes(f, {{"pressed OK button", g.Button.Left + 2, g.Button.Top + 2,
                      Over(DialogButtonPressedColor, DialogColor), 1}});
}

}  // namespace
