// SPDX-License-Identifier: MIT
// Decoding icon files: the committed program icon, small hand-built images of
// the other depths, drawing with transparency, and damaged data; and a form
// taking its icon from a resource.
#include "testing/Robot.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Returns a bitmap of the given size filled with one colour through the canvas brush.
std::unique_ptr<TBitmap> Filled(int width, int height, TColor color)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(RECT{0, 0, width, height});
    return bitmap;
}

// settings.ico is compiled into this program by add_resources in CMakeLists.txt.
std::string SettingsIcoBytes() { return std::string(FindResource("settings_icon")); }

// Writes the low 16 bits low byte first. Put32 writes the low half first, so 22 becomes the bytes
// 16 00 00 00.
void Put16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One image as an icon file stores it: colour and mask rows bottom row first,
// already padded. Fields are public so a test can damage any of them.
struct TIcoLayout {
    int Width = 2;
    int Height = 2;
    int Bits = 8;
    uint32_t Compression = 0;
    std::vector<uint32_t> Palette;   // 0x00RRGGBB
    std::vector<uint8_t> Colors;
    std::vector<uint8_t> Mask;
    // Type 1 marks an icon file. The damaged-data cases change Type and Count to test the header
    // checks.
    uint16_t Type = 1;
    uint16_t Count = 1;
};

// Builds a one-image icon file: a 6-byte header, then one 16-byte directory entry, so the image
// starts at offset 22. After that come a 40-byte info header, the palette, the colour rows and the
// mask rows. Every field is written as given, including bad ones.
std::string IcoFile(const TIcoLayout& layout)
{
    std::string out;
    Put16(out, 0);
    Put16(out, layout.Type);
    Put16(out, layout.Count);
    out += static_cast<char>(layout.Width);
    out += static_cast<char>(layout.Height);
    out += '\0';
    out += '\0';
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(layout.Bits));
    // The image size counts the info header, 4 bytes per palette entry, and the colour and mask
    // bytes. For EightBitSpec that is 40 + 12 + 8 + 8 = 68.
    uint32_t size = static_cast<uint32_t>(40 + layout.Palette.size() * 4 + layout.Colors.size() + layout.Mask.size());
    Put32(out, size);
    Put32(out, 22);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(layout.Width));
    // The height is doubled because the image holds the colour rows followed by the mask rows.
    Put32(out, static_cast<uint32_t>(layout.Height * 2));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(layout.Bits));
    Put32(out, layout.Compression);
    Put32(out, static_cast<uint32_t>(layout.Colors.size() + layout.Mask.size()));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(layout.Palette.size()));
    Put32(out, 0);
    for (uint32_t rgb : layout.Palette)
        Put32(out, rgb);
    out.append(layout.Colors.begin(), layout.Colors.end());
    out.append(layout.Mask.begin(), layout.Mask.end());
    return out;
}

// 2 x 2, 8 bits: top row colours 1 and 2 with the right one masked out,
// bottom row colours 0 and 1.
TIcoLayout EightBitSpec()
{
    TIcoLayout layout;
    layout.Palette = {0x102030, 0xA0B0C0, 0x00FF00};
    // Each 8-bit row is two bytes padded to four, and the bottom row comes first.
    layout.Colors = {0, 1, 0, 0, /* top */ 1, 2, 0, 0};
    // Mask bits run from the high bit down, so 0x40 is the second pixel of the top row.
    layout.Mask = {0x00, 0, 0, 0, /* top */ 0x40, 0, 0, 0};
    return layout;
}

TEST(IconDecoder, CommittedProgramIconIs32By32WithTransparentAndOpaquePixels)
{
    TIcon icon;
    icon.LoadFromBytes(SettingsIcoBytes());
    EXPECT_STREQ(icon.ClassName(), "TIcon");
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    // ArgbPixels lists rows from the top, with 0 for a transparent pixel.
    std::vector<uint32_t> pixels = icon.ArgbPixels();
    ASSERT_EQ(pixels.size(), 32u * 32u);

    // The sixteen classic colours; every opaque pixel must be one of them.
    const std::set<uint32_t> classic = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    int transparent = 0, opaque = 0;
    for (uint32_t pixel : pixels) {
        if (pixel == 0) {
            ++transparent;
            continue;
        }
        ++opaque;
        EXPECT_EQ(pixel >> 24, 0xFFu);
        EXPECT_TRUE(classic.count(pixel & 0xFFFFFF)) << std::hex << pixel;
    }
    EXPECT_GT(transparent, 50);
    EXPECT_GT(opaque, 400);
    EXPECT_EQ(pixels[0], 0u);   // the corner lies outside the card
}

TEST(IconDecoder, EightBitImageUsesItsPaletteAndMask)
{
    TIcon icon;
    icon.LoadFromBytes(IcoFile(EightBitSpec()));
    ASSERT_EQ(icon.Width(), 2);
    ASSERT_EQ(icon.Height(), 2);
    // The top row comes first: index 1 opaque, then the masked pixel as 0. The bottom row follows
    // with indices 0 and 1, each opaque with alpha FF.
    EXPECT_EQ(icon.ArgbPixels(), (std::vector<uint32_t>{0xFFA0B0C0, 0, 0xFF102030, 0xFFA0B0C0}));
}

TEST(IconDecoder, FourAndOneBitImagesUnpackFromTheHighBitsFirst)
{
    TIcoLayout four;
    four.Width = 3;
    four.Height = 1;
    four.Bits = 4;
    four.Palette = std::vector<uint32_t>(16, 0);
    four.Palette[0xC] = 0x0000FF;
    four.Palette[0x3] = 0x808000;
    // 0xC3 and 0x30 unpack high nibble first into indices C, 3 and 3. The last nibble and the
    // padding bytes are unused.
    four.Colors = {0xC3, 0x30, 0, 0};
    four.Mask = {0, 0, 0, 0};
    TIcon icon;
    icon.LoadFromBytes(IcoFile(four));
    EXPECT_EQ(icon.ArgbPixels(), (std::vector<uint32_t>{0xFF0000FF, 0xFF808000, 0xFF808000}));

    TIcoLayout one = four;
    one.Bits = 1;
    one.Palette = {0x000000, 0xFFFFFF};
    one.Colors = {0xA0, 0, 0, 0};   // 1 0 1
    one.Mask = {0x20, 0, 0, 0};     // third pixel masked
    icon.LoadFromBytes(IcoFile(one));
    EXPECT_EQ(icon.ArgbPixels(), (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0}));
}

TEST(IconDecoder, ThirtyTwoBitImageTakesItsAlphaOrElseTheMask)
{
    TIcoLayout withAlpha;
    withAlpha.Height = 1;
    withAlpha.Bits = 32;
    // Each pixel's bytes are blue, green, red and alpha, so 11 22 33 80 reads back as 0x80332211.
    withAlpha.Colors = {0x11, 0x22, 0x33, 0x80, /* */ 0x44, 0x55, 0x66, 0x00};
    withAlpha.Mask = {0xC0, 0, 0, 0};   // ignored when the image has alpha
    TIcon icon;
    icon.LoadFromBytes(IcoFile(withAlpha));
    EXPECT_EQ(icon.ArgbPixels(), (std::vector<uint32_t>{0x80332211, 0}));

    // With every alpha byte zero, the mask decides. 0x80 hides the first pixel, and the second
    // becomes opaque.
    TIcoLayout maskOnly = withAlpha;
    maskOnly.Colors = {0x11, 0x22, 0x33, 0x00, /* */ 0x44, 0x55, 0x66, 0x00};
    maskOnly.Mask = {0x80, 0, 0, 0};
    icon.LoadFromBytes(IcoFile(maskOnly));
    EXPECT_EQ(icon.ArgbPixels(), (std::vector<uint32_t>{0, 0xFF665544}));
}

TEST(IconDecoder, DrawLeavesTransparentPixelsAndStretches)
{
    TIcon icon;
    icon.LoadFromBytes(SettingsIcoBytes());
    std::vector<uint32_t> pixels = icon.ArgbPixels();
    auto bitmap = Filled(70, 70, clFuchsia);
    bitmap->Canvas()->StretchDraw(RECT{3, 3, 67, 67}, &icon);
    int kept = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The 32 x 32 icon is doubled to 64 x 64, so target (x, y) inside the rectangle shows
            // source pixel (x / 2, y / 2).
            uint32_t source = pixels[static_cast<size_t>(y / 2) * 32 + x / 2];
            uint32_t drawn = bitmap->ScanLine(y + 3)[x + 3] & 0xFFFFFF;
            if (source == 0) {
                ++kept;
                ASSERT_EQ(drawn, 0xFF00FFu) << x << "," << y;
            } else {
                ASSERT_EQ(drawn, source & 0xFFFFFF) << x << "," << y;
            }
        }
    EXPECT_GT(kept, 0);
    for (int x = 0; x < 70; ++x)   // nothing outside the target rectangle
        ASSERT_EQ(bitmap->ScanLine(1)[x] & 0xFFFFFF, 0xFF00FFu);
}

TEST(IconDecoder, HalfTransparentPixelsAreBlended)
{
    TIcoLayout layout;
    layout.Width = 1;
    layout.Height = 1;
    layout.Bits = 32;
    layout.Colors = {0x00, 0x00, 0xFF, 0x80};   // red at half strength
    layout.Mask = {0, 0, 0, 0};
    TIcon icon;
    icon.LoadFromBytes(IcoFile(layout));
    auto bitmap = Filled(1, 1, clBlue);
    // Drawing blends over the blue background at alpha 0x80, about half. Red comes out near 0x80
    // and blue near 0x7F, and the tolerance of 1 allows for rounding.
    icon.Draw(bitmap->Canvas(), RECT{0, 0, 1, 1});
    uint32_t pixel = bitmap->ScanLine(0)[0] & 0xFFFFFF;
    EXPECT_NEAR(static_cast<int>(pixel >> 16), 0x80, 1);
    EXPECT_EQ(pixel >> 8 & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0x7F, 1);
}

struct TCorruptCase {
    const char* Name;
    std::string Data;
    const char* Expected;   // part of the message
};

std::vector<TCorruptCase> CorruptCases()
{
    std::vector<TCorruptCase> cases;
    std::string good = IcoFile(EightBitSpec());
    cases.push_back({"empty", "", "too short"});
    TIcoLayout cursor = EightBitSpec();
    cursor.Type = 2;
    cases.push_back({"not an icon", IcoFile(cursor), "not an icon file"});
    TIcoLayout none = EightBitSpec();
    none.Count = 0;
    cases.push_back({"no image", IcoFile(none), "holds no image"});
    cases.push_back({"directory cut", good.substr(0, 12), "ends inside the icon directory"});
    std::string farAway = good;
    // Byte 18 is the low byte of the directory's image offset. Setting it to 0x7F points past the
    // end of the 90-byte file.
    farAway[18] = '\x7F';   // image offset far past the end
    cases.push_back({"offset past end", farAway, "ends inside the first image"});
    // Dropping the last 10 bytes cuts into the colour and mask data.
    cases.push_back({"pixels cut", good.substr(0, good.size() - 10), "ends inside"});
    TIcoLayout sixteen = EightBitSpec();
    sixteen.Bits = 16;
    cases.push_back({"16 bits", IcoFile(sixteen), "16-bit icon images are not supported"});
    TIcoLayout packed = EightBitSpec();
    packed.Compression = 1;
    cases.push_back({"compressed", IcoFile(packed), "compressed"});
    // Keeps the header and directory but puts the PNG signature where the info header should be.
    std::string png = good.substr(0, 22) + "\x89PNG\r\n\x1a\n" + std::string(40, '\0');
    cases.push_back({"png", png, "PNG"});
    TIcoLayout shortTable = EightBitSpec();
    shortTable.Palette.resize(2);   // pixel value 2 has no colour
    cases.push_back({"index past table", IcoFile(shortTable), "colour 2 of a table of 2"});
    std::string odd = good;
    // Offset 22 + 8 is the low byte of the info header's height. A height of 3 instead of 2 x 2
    // cannot split into equal colour and mask halves.
    odd[22 + 8] = 3;   // header height must count colour and mask rows
    cases.push_back({"odd height", odd, "size"});
    return cases;
}

TEST(IconDecoder, DamagedDataRaisesAndKeepsThePreviousImage)
{
    TIcon icon;
    icon.LoadFromBytes(SettingsIcoBytes());
    std::vector<uint32_t> before = icon.ArgbPixels();
    for (const TCorruptCase& c : CorruptCases()) {
        SCOPED_TRACE(c.Name);
        try {
            icon.LoadFromBytes(c.Data);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& e) {
            // Each message must contain the case's phrase and begin with "Invalid icon: ".
            EXPECT_NE(e.Message().find(c.Expected), std::string::npos) << e.Message();
            EXPECT_EQ(e.Message().rfind("Invalid icon: ", 0), 0u) << e.Message();
        }
        // A failed load must leave the 32 x 32 program icon in place.
        EXPECT_EQ(icon.Width(), 32);
        EXPECT_EQ(icon.ArgbPixels(), before);
    }
}

// Counts OnChange notices.
struct TChangeCounter : TObject {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

TEST(IconDecoder, AssignCopiesTheImage)
{
    TIcon source, copy;
    source.LoadFromBytes(IcoFile(EightBitSpec()));
    TChangeCounter counter;
    copy.OnChange = TNotifyEvent::Of<&TChangeCounter::Changed>(&counter);
    copy.Assign(&source);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.ArgbPixels(), source.ArgbPixels());
    // One Assign must give exactly one notice.
    EXPECT_EQ(counter.Count, 1);
}

// The caption shows the icon from the resource; a missing or damaged resource
// raises an error that names it and leaves the icon the form has.
TEST(IconDecoder, AFormTakesItsIconFromAResource)
{
    TIcoLayout green;
    green.Palette = {0x00FF00};
    // Two 8-bit rows, each padded to four bytes, all use index 0, so every pixel is green. The
    // all-zero mask keeps every pixel opaque.
    green.Colors.assign(8, 0);
    green.Mask.assign(8, 0);
    // static keeps these strings alive for the rest of the program, after the test returns.
    static const std::string greenIco = IcoFile(green);
    // Thirty bytes end inside the 40-byte info header that starts at offset 22.
    static const std::string damagedIco = greenIco.substr(0, 30);
    RegisterResource("form_test_green.ico", reinterpret_cast<const unsigned char*>(greenIco.data()), greenIco.size());
    RegisterResource("form_test_damaged.ico", reinterpret_cast<const unsigned char*>(damagedIco.data()),
                     damagedIco.size());

    TRobot robot;
    auto* form = new TForm(Application);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    robot.RunUntilIdle();
    // Before any icon is set, the frame layout has an empty icon rectangle.
    EXPECT_TRUE(IsRectEmpty(form->FrameLayout().Icon));

    form->SetIconResource("form_test_green.ico");
    robot.RunUntilIdle();
    const RECT icon = form->FrameLayout().Icon;
    ASSERT_FALSE(IsRectEmpty(icon));
    // Reads the snapshot pixel 8 pixels in from the top-left corner of the icon rectangle.
    auto iconCentre = [&] { return robot.Snapshot(form)->ScanLine(icon.top + 8)[icon.left + 8] & 0xFFFFFF; };
    EXPECT_EQ(iconCentre(), 0x00FF00u);

    struct TBadCase {
        const char* Resource;
        const char* Expected;
    };
    for (const TBadCase& c :
         {TBadCase{"form_test_missing.ico", "Icon resource 'form_test_missing.ico' not found"},
          TBadCase{"form_test_damaged.ico", "Icon resource 'form_test_damaged.ico': Invalid icon"}}) {
        SCOPED_TRACE(c.Resource);
        try {
            form->SetIconResource(c.Resource);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // The message must begin with the expected text, which names the resource.
            EXPECT_EQ(e.Message().rfind(c.Expected, 0), 0u) << e.Message();
        }
        robot.RunUntilIdle();
        // After either failure the caption must still show the green icon.
        EXPECT_EQ(iconCentre(), 0x00FF00u);
    }
}

}   // namespace
