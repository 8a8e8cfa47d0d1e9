// SPDX-License-Identifier: MIT
#include "tools/boardphoto/Card.h"
#include "tools/boardphoto/CardGeometry.h"
#include "tools/boardphoto/Connectors.h"
#include "tools/boardphoto/Palette.h"
#include "tools/boardphoto/Parts.h"
#include "tools/boardphoto/Shading.h"
#include "tools/boardphoto/StrokeFont.h"

#include <array>

using namespace Card;

namespace {

// One DIP chip: its centre point, its pin count and its label placement. The same entry feeds both
// the silkscreen outline and the package, so the two stay aligned. An empty Marking leaves the
// package body blank.
struct TChip {
    const char* Ref;
    float X;
    float Y;
    int PinsPerSide;
    const char* Marking;
    bool Socketed;
    bool RefAbove;   // designator above the left end instead of after the right end
};

// DrawSilkscreen and DrawComponents both walk this table. Changing an entry therefore moves the
// outline, the designator and the part together.
const std::array<TChip, 10> Chips = {{
    {"U1", 305, 50, 10, "74HCT688N\n9612", false, false},
    {"U2", 440, 50, 10, "74HCT245N\n9614", false, false},
    {"U3", 295, 125, 8, "74HCT138N\n9612", false, false},
    {"U4", 440, 125, 10, "74HCT244N\n9609", false, false},
    {"U5", 305, 200, 10, "74HCT244N\n9609", false, false},
    {"U6", 440, 200, 10, "", true, false},
    {"U7", 66, 300, 9, "ULN2803A\n9551", false, true},
    {"U8", 165, 300, 10, "74HCT273N\n9614", false, true},
    {"U9", 66, 360, 9, "ULN2803A\n9551", false, true},
    {"U10", 165, 360, 10, "74HCT273N\n9614", false, true},
}};

// The index matches IrqJumperY(i) and irqCaps[i] in DrawJumperBlocks. The array length is fixed by
// IrqJumpers, so adding a name means changing that constant as well.
const char* const IrqNames[IrqJumpers] = {"3", "4", "5", "6", "7", "9", "10", "11", "12", "14", "15"};
const char* const AddressNames[AddressJumpers] = {"A9", "A8", "A7", "A6", "A5", "A4", "A3"};

// Text 6 pixels or taller gets the heavier 1.15 stroke weight. The colour is left at the
// TTextStyle default.
TTextStyle Legend(float height = 6, TTextAlign align = taLeft)
{
    TTextStyle style;
    style.Height = height;
    style.Weight = height >= 6 ? 1.15f : 1.0f;
    style.Align = align;
    style.Opacity = 0.95f;
    return style;
}

void Label(TRaster& raster, float x, float y, const std::string& text, float height = 6, TTextAlign align = taLeft)
{
    DrawText(raster, x, y, text, Legend(height, align));
}

// Column 0 sits at RelayLeftX, and each further column is one RelayPitch to the right.
// DrawSilkscreen and DrawComponents both use this, so the outlines line up with the relays.
float RelayX(int column) { return RelayLeftX + column * RelayPitch; }

}   // namespace

// RenderCard calls this before DrawComponents, so the parts paint over their own outlines and only
// the legends beside them stay visible.
void DrawSilkscreen(TRaster& raster)
{
    for (const TChip& chip : Chips) {
        // The outline is 10 pixels per pin along the row, plus 4. A 10-pin-per-side chip gets a
        // 104 x 26 outline.
        float length = chip.PinsPerSide * 10.0f;
        TBox outline = BoxAround(chip.X, chip.Y, length + 4, 26);
        SilkRect(raster, outline);
        // RefAbove chips put the designator 15 pixels above the outline's top-left corner. The
        // others put it 3 pixels past the outline's right end, near the chip's centre line.
        if (chip.RefAbove)
            Label(raster, outline.Left, outline.Top - 15, chip.Ref);
        else
            Label(raster, outline.Right + 3, chip.Y - 3, chip.Ref);
    }

    Label(raster, IrqArea.CenterX(), IrqArea.Top - 12, "IRQ", 7, taCenter);
    // The IRQ numbers are right-aligned at the block's left edge. The 2.75 offset is half of the
    // 5.5-pixel text height.
    for (int i = 0; i < IrqJumpers; ++i)
        Label(raster, IrqArea.Left + 1, IrqJumperY(i) - 2.75f, IrqNames[i], 5.5f, taRight);
    Label(raster, IrqArea.CenterX(), IrqArea.Bottom + 4, "JP1", 6, taCenter);
    SilkRect(raster, IrqArea.Inflated(-1.5f));

    Label(raster, AddressArea.CenterX(), AddressArea.Top - 12, "ADDR", 7, taCenter);
    for (int i = 0; i < AddressJumpers; ++i)
        Label(raster, AddressArea.Right - 4, AddressJumperY(i) - 2.75f, AddressNames[i], 5.5f);
    Label(raster, AddressArea.CenterX() + 4, AddressArea.Bottom + 1, "JP2", 6, taCenter);
    // The ADDR frame is a fixed 36 x 142 box around the block's centre rather than an inflated
    // AddressArea.
    SilkRect(raster, BoxAround(AddressArea.CenterX(), AddressArea.CenterY(), 36, 142));

    // FilterJumperX(4) falls in the first group of eight jumpers (indices 0 to 7), and
    // FilterJumperX(12) falls in the second (8 to 15). The first group is labelled IN15..IN8.
    Label(raster, FilterJumperX(4) - 8, FilterArea.Top - 13, "IN15..IN8", 6.5f, taCenter);
    Label(raster, FilterJumperX(12) - 8, FilterArea.Top - 13, "IN7..IN0", 6.5f, taCenter);
    Label(raster, FilterArea.Left - 14, FilterArea.Top + 2, "JP3", 6);
    for (int group = 0; group < 2; ++group) {
        // Each group's frame runs from 9 pixels left of its first jumper to 9 pixels right of its
        // last. Group 1 spans jumpers 8 to 15.
        float left = FilterJumperX(group * 8) - 9, right = FilterJumperX(group * 8 + 7) + 9;
        SilkRect(raster, {left, FilterArea.Top + 2, right, FilterArea.Bottom - 2});
    }

    Label(raster, UpgradeArea1.Left + 2, UpgradeArea1.Top - 9, "J2", 6);
    Label(raster, UpgradeArea0.Left + 4, UpgradeArea0.Bottom + 3, "J3", 6);
    Label(raster, UpgradeArea1.CenterX() + 10, UpgradeArea1.Top - 9, "UPG", 5);

    for (int i = 0; i < FilterJumpers; ++i) {
        float x = FilterJumperX(i);
        SilkRect(raster, BoxAround(x, OptoY, 15, 17), 0.9f);
    }
    Label(raster, FilterArea.Left - 14, OptoY - 3, "OC", 5.5f);

    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 8; ++column) {
            float x = RelayX(column), y = RelayRowY[row];
            SilkRect(raster, BoxAround(x, y, RelayWidth + 4, RelayHeight + 4));
            // Row 0 is numbered K1 to K8 and row 1 is K9 to K16. For example, row 1, column 2
            // gives K11.
            std::string ref = "K" + std::to_string(row * 8 + column + 1);
            // The label sits 4 pixels below the relay's lower edge.
            Label(raster, x, y + RelayHeight / 2 + 4, ref, 5, taCenter);
        }

    // These legends use fixed picture coordinates and do not follow the geometry constants.
    Label(raster, 24, 498, "QUARROW-A", 11);
    Label(raster, 24, 515, "16 IN / 16 OUT   REV C", 6);
    Label(raster, 20, 575, "+", 7);
    Label(raster, 438, 566, "ASSY 21-0471", 5.5f);
    Label(raster, 258, 242, "RN1", 6);
    Label(raster, 392, 242, "RN2", 6);
    Label(raster, 26, 58, "C1", 6);
    Label(raster, 126, 440, "C2", 6);
    Label(raster, 204, 436, "C3", 6);
    Label(raster, 30, 428, "Y1", 6);
    Label(raster, 522, 182, "J1", 6);
}

void DrawComponents(TRaster& raster)
{
    for (const TChip& chip : Chips) {
        TDip dip;
        dip.PinsPerSide = chip.PinsPerSide;
        dip.Marking = chip.Marking;
        dip.Socketed = chip.Socketed;
        DrawDip(raster, chip.X, chip.Y, dip);
    }
    // The programmed logic chip carries a paper label over its marking.
    TBox sticker = BoxAround(440, 200, 46, 15);
    // The sticker is centred on U6 at (440, 200). U6's Marking is empty, so DrawDip prints nothing
    // beneath the sticker.
    FillLit(raster, sticker, Sdf::RoundBox(sticker, 1), {236, 232, 214}, {1, 0.15f, 0.05f});
    TTextStyle ink;
    ink.Height = 4;
    ink.Weight = 0.8f;
    ink.Color = {40, 40, 120};
    ink.Align = taCenter;
    // The two 4-pixel lines sit 6 pixels apart, centred on the sticker.
    DrawText(raster, 440, 195, "DIO16 V2.1", ink);
    DrawText(raster, 440, 201, "CHK 7A3E", ink);

    // The networks share the x positions of the U5 and U6 column (305 and 440).
    DrawResistorNetwork(raster, 305, 255, 9, orHorizontal);
    DrawResistorNetwork(raster, 440, 255, 9, orHorizontal);

    const TRgb ceramicBlue{40, 90, 170}, ceramicYellow{214, 160, 40};
    DrawCeramicCapacitor(raster, 372, 50, orVertical, ceramicBlue);
    DrawCeramicCapacitor(raster, 372, 125, orVertical, ceramicBlue);
    DrawCeramicCapacitor(raster, 372, 200, orVertical, ceramicBlue);
    DrawCeramicCapacitor(raster, 117, 330, orVertical, ceramicYellow);
    DrawCeramicCapacitor(raster, 219, 330, orVertical, ceramicYellow);
    DrawCeramicCapacitor(raster, 500, 90, orVertical, ceramicBlue);
    DrawCeramicCapacitor(raster, 50, 150, orVertical, ceramicYellow);

    DrawElectrolytic(raster, 44, 40, 12);
    DrawElectrolytic(raster, 150, 462, 14);
    DrawElectrolytic(raster, 196, 458, 10);
    DrawOscillator(raster, 66, 460, "8.000");
    DrawResistor(raster, 50, 195, orVertical);
    DrawResistor(raster, 100, 548, orHorizontal);
    DrawResistor(raster, 160, 548, orHorizontal);
    DrawBarcodeLabel(raster, BoxAt(160, 488, 62, 22), "S/N 40871", 11);

    // A body is black only when i % 8 == 5, which means jumpers 5 and 13. Every other optocoupler
    // is white.
    for (int i = 0; i < FilterJumpers; ++i)
        DrawOptocoupler(raster, FilterJumperX(i), OptoY, i % 8 != 5);

    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 8; ++column)
            DrawRelay(raster, RelayX(column), RelayRowY[row], RelayWidth, RelayHeight, Palette::RelayBlue);
}

void DrawJumperBlocks(TRaster& raster)
{
    // Caps are indexed like IrqNames. Only index 2, labelled "5", carries a cap.
    const TJumperCap irqCaps[IrqJumpers] = {jcOpen, jcOpen, jcBlack, jcOpen, jcOpen, jcOpen,
                                            jcOpen, jcOpen, jcOpen,  jcOpen, jcOpen};
    for (int i = 0; i < IrqJumpers; ++i)
        DrawTwoPinHeader(raster, IrqArea.CenterX(), IrqJumperY(i), orHorizontal, irqCaps[i]);

    // Caps sit on indices 2, 3, 4 and 6, which are A7, A6, A5 and A3 in AddressNames.
    const TJumperCap addressCaps[AddressJumpers] = {jcOpen, jcOpen, jcBlack, jcBlack, jcBlack, jcOpen, jcBlack};
    for (int i = 0; i < AddressJumpers; ++i)
        DrawTwoPinHeader(raster, AddressArea.CenterX(), AddressJumperY(i), orHorizontal, addressCaps[i]);

    for (int i = 0; i < FilterJumpers; ++i) {
        // The ternaries are tested in order. Jumpers 2, 6 and 13 get black caps, 11 gets red, and
        // the rest stay open.
        TJumperCap cap = i == 2 || i == 6 ? jcBlack : i == 11 ? jcRed : i == 13 ? jcBlack : jcOpen;
        DrawTwoPinHeader(raster, FilterJumperX(i), FilterArea.CenterY(), orVertical, cap);
    }

    DrawPinHeader(raster, UpgradeArea0.CenterX(), UpgradeArea0.CenterY(), 5, 2, 8);
    DrawPinHeader(raster, UpgradeArea1.CenterX(), UpgradeArea1.CenterY(), 5, 2, 8);
}

void DrawBracketEnd(TRaster& raster)
{
    // Nineteen pads here plus eighteen in the next loop make 37. The (i - 9) term centres this
    // column on DSubY at a 13-pixel pitch.
    for (int i = 0; i < 19; ++i)
        DrawPad(raster, DSubPadX, DSubY + (i - 9) * 13.0f, 7, 7, true);
    // The second column sits 10 pixels to the right. The (i - 8.5) term shifts it half a pitch, so
    // its pads fall between those of the first column.
    for (int i = 0; i < 18; ++i)
        DrawPad(raster, DSubPadX + 10, DSubY + (i - 8.5f) * 13.0f, 7, 7, true);

    // The tongue below the card and the screw tab folded out at the top.
    DrawBracket(raster, {552, 590, 574, 636});
    DrawBracket(raster, {536, 3, 598, 30});
    DrawBracket(raster, BracketStrip);
    TBox slot{580, 11, 600, 21};
    // The slot is filled with the table colour, so it shows as a cut through the tab.
    FillLit(raster, slot, Sdf::RoundBox(slot, 5), Palette::Table, {1.5f, -0.5f, 0});
    // The connector is drawn after the pads and brackets, so it covers them.
    DrawDSub37(raster, DSubX, DSubY);
}

// Each step paints over the ones before it. Lighting, sheen, focus and grain come last, so they
// act on the whole card. The random generator is consumed in a fixed order by background, body,
// copper, dust and grain. Inserting another call that draws from it changes every later value and
// therefore the output file.
TRaster RenderCard(uint64_t seed)
{
    TRaster raster(PictureWidth, PictureHeight);
    TRandom random(seed);
    DrawBackground(raster, random);
    // The outline is traced from the top edge round to the left edge. It has an 8-pixel chamfer at
    // the top-left corner and 4-pixel chamfers at the tab's lower corners. The notch between
    // NotchLeft and NotchRight rises to 6 pixels below FingerTop.
    TPath outline{{Left + 8, Top},
                  {Right, Top},
                  {Right, Bottom},
                  {TabRight, Bottom},
                  {TabRight, TabBottom - 4},
                  {TabRight - 4, TabBottom},
                  {NotchRight, TabBottom},
                  {NotchRight, FingerTop + 6},
                  {NotchLeft, FingerTop + 6},
                  {NotchLeft, TabBottom},
                  {TabLeft + 4, TabBottom},
                  {TabLeft, TabBottom - 4},
                  {TabLeft, Bottom},
                  {Left, Bottom},
                  {Left, Top + 8}};
    DrawBoardBody(raster, outline, random);
    DrawCopper(raster, random);
    // The fingers are drawn after the copper, so they sit on top of it.
    DrawEdgeFingers(raster, ExtensionLeft, FingerTop, TabBottom - 2, ExtensionFingers, FingerPitch);
    DrawEdgeFingers(raster, BusLeft, FingerTop, TabBottom - 2, BusFingers, FingerPitch);
    DrawSilkscreen(raster);
    DrawComponents(raster);
    DrawJumperBlocks(raster);
    DrawBracketEnd(raster);
    AddDust(raster, random);
    ApplyLighting(raster);
    AddSheen(raster);
    SoftenFocus(raster);
    AddGrain(raster, random);
    return raster;
}
