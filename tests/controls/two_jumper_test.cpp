// SPDX-License-Identifier: MIT
// The drawn jumper: its picture to the pixel in every state and orientation,
// the size swap after the first paint, and what a click does.
#include "tests/controls/controls_fixture.h"

namespace controls_test {
namespace {

// Maroon is the body of a closed jumper, Grey the body of an open one, and Yellow the pins, as
// UprightPicture draws them. Black is the outline pen (clBlack).
constexpr uint32_t Grey = 0x808080, Maroon = 0x800000, Yellow = 0xFFFF00, Black = 0x000000;
constexpr uint32_t ButtonFace = 0xC0C0C0, PanelColour = 0x336699;   // bitmap pixels 0x00RRGGBB

// An upright picture drawn from stated values: the header (1, 1)-(W - 1, H - 1)
// with corner ellipses of `Corner` (or the cap over all of it), and pins in
// the boxes (PinLeft, PinTop) and (W - PinLeft - PinSize, PinTop), each
// PinSize square.
struct TUpright {
    // Corner is both the width and the height of the RoundRect corner ellipse. PinLeft and PinTop
    // place the left pin's box, and the right pin's box mirrors it about the vertical middle.
    int Width, Height, Corner;
    int PinLeft, PinTop, PinSize;
};

// The picture starts flat in `background`, so every pixel that neither the header nor a pin covers
// keeps that colour. This matches what the jumper shows of its parent around it.
std::unique_ptr<TBitmap> UprightPicture(const TUpright& u, bool closed, bool outline, uint32_t background)
{
    auto picture = FlatPicture(u.Width, u.Height, background);
    TCanvas* canvas = picture->Canvas();
    TColor body = PixelToColor(closed ? Maroon : Grey);
    // Without an outline the pen takes the body colour, so the edge blends into the fill and no
    // black line shows.
    canvas->Pen()->SetColor(outline ? clBlack : body);
    canvas->Brush()->SetColor(body);
    // A closed header is a full rectangle from (0, 0) to (W, H), so its border lies on the
    // outermost pixels. An open header is inset by one pixel, leaving a background margin. So (0,
    // 0) is black on a closed jumper but background on an open one.
    if (closed)
        canvas->Rectangle(0, 0, u.Width, u.Height);
    else
        canvas->RoundRect(1, 1, u.Width - 1, u.Height - 1, u.Corner, u.Corner);
    // The pins are drawn after the body with a clear pen, so they are plain yellow discs with no
    // outline, sitting over the header.
    canvas->Pen()->SetStyle(psClear);
    canvas->Brush()->SetColor(clYellow);
    // This is the mirror of PinLeft. For the worked values, 34 - 8 - 6 = 20, giving the box (20,
    // 6)-(26, 12).
    int right = u.Width - u.PinLeft - u.PinSize;
    canvas->Ellipse(u.PinLeft, u.PinTop, u.PinLeft + u.PinSize, u.PinTop + u.PinSize);
    canvas->Ellipse(right, u.PinTop, right + u.PinSize, u.PinTop + u.PinSize);
    return picture;
}

// The worked example: 34 x 18, 9 x 9 corners, pins in (8, 6)-(14, 12) and (20, 6)-(26, 12).
std::unique_ptr<TBitmap> WorkedPicture(bool closed, bool outline, uint32_t background)
{
    // The fields are in the order Width, Height, Corner, PinLeft, PinTop, PinSize.
    return UprightPicture({34, 18, 9, 8, 6, 6}, closed, outline, background);
}

// Member initialisers run in declaration order, so the form exists before the panel is added to
// it. Every test starts from a 400 x 300 form holding a 300 x 200 radio panel.
struct JumperTest : TControlsTest {
    TForm* form = MakeForm("Main", 0, 0, 400, 300);
    TRadioPanel* panel = AddPanel(form, "Panel", 10, 10, 300, 200);

    JumperTest()
    {
        // The panel gets a colour unlike ButtonFace, so a jumper's background pixels show which
        // colour was taken.
        panel->SetVisible(true);
        panel->SetColor(PixelToColor(PanelColour));
    }

    // The jumper as shown, compared with `expected` seen through `turn`
    // (which maps a shown pixel to the lying picture's pixel).
    int MismatchesWith(TTwoJumper* jumper, const TBitmap& expected, const std::function<POINT(int, int)>& turn)
    {
        // The whole form is captured, and SurfaceRect gives the jumper's place in that shot.
        std::unique_ptr<TBitmap> shot = robot.Snapshot(form);
        RECT r = jumper->SurfaceRect();
        int mismatches = 0;
        // The loops walk the jumper's shown size, which is the swapped one when it stands. `turn`
        // must map every such pixel to a point inside `expected`.
        for (int y = 0; y < jumper->Height(); ++y)
            for (int x = 0; x < jumper->Width(); ++x) {
                POINT p = turn(x, y);
                // Only the low 24 bits are compared on both sides, so the unused top byte of a
                // pixel never counts as a mismatch.
                uint32_t want = expected.ScanLine(p.y)[p.x] & 0xFFFFFF;
                if ((shot->ScanLine(r.top + y)[r.left + x] & 0xFFFFFF) != want)
                    ++mismatches;
            }
        return mismatches;
    }
    // Same is the identity map, used for a jumper shown upright.
    static POINT Same(int x, int y) { return {x, y}; }
};

// The four jumpers cover every pairing of closed or open with bsSingle or bsNone. bsNone
// corresponds to a picture drawn without an outline.
TEST_F(JumperTest, TheLyingJumperIsDrawnToTheWorkedValues)
{
    TTwoJumper* open = AddJumper(panel, "Open", 10, 10);
    TTwoJumper* closed = AddJumper(panel, "Closed", 60, 10);
    closed->SetClosed(true);
    TTwoJumper* bare = AddJumper(panel, "Bare", 110, 10);
    bare->SetBorderStyle(bsNone);
    TTwoJumper* bareClosed = AddJumper(panel, "BareClosed", 160, 10);
    bareClosed->SetBorderStyle(bsNone);
    bareClosed->SetClosed(true);
    ShowAndPaint(form);

    EXPECT_EQ(MismatchesWith(open, *WorkedPicture(false, true, PanelColour), Same), 0);
    EXPECT_EQ(MismatchesWith(closed, *WorkedPicture(true, true, PanelColour), Same), 0);
    EXPECT_EQ(MismatchesWith(bare, *WorkedPicture(false, false, PanelColour), Same), 0);
    EXPECT_EQ(MismatchesWith(bareClosed, *WorkedPicture(true, false, PanelColour), Same), 0);

    // A few pixels read straight off the description of the picture.
    EXPECT_EQ(ShownPixel(open, 0, 0), RgbOf(PanelColour));
    // At mid height (row 9) the left edge of the inset round rect is column 1, and it is black.
    // Column 2 is already inside the grey body.
    EXPECT_EQ(ShownPixel(open, 1, 9), RgbOf(Black));
    EXPECT_EQ(ShownPixel(open, 2, 9), RgbOf(Grey));
    // RoundRect excludes its bottom coordinate, so the outline's last row is 16 = 18 - 2, and row
    // 17 is background.
    EXPECT_EQ(ShownPixel(open, 17, 16), RgbOf(Black));
    EXPECT_EQ(ShownPixel(open, 17, 17), RgbOf(PanelColour));
    // Column 11 lies inside the left pin box, columns 8-13. Column 23 lies inside the right box,
    // columns 20-25. Column 14 is just past the left box, so it shows the grey body.
    EXPECT_EQ(ShownPixel(open, 11, 9), RgbOf(Yellow));
    EXPECT_EQ(ShownPixel(open, 23, 9), RgbOf(Yellow));
    EXPECT_EQ(ShownPixel(open, 14, 9), RgbOf(Grey));
    // A closed jumper's rectangle reaches (0, 0), so its black border shows there, and (1, 1) is
    // already the maroon fill.
    EXPECT_EQ(ShownPixel(closed, 0, 0), RgbOf(Black));
    EXPECT_EQ(ShownPixel(closed, 1, 1), RgbOf(Maroon));
    EXPECT_EQ(ShownPixel(closed, 11, 9), RgbOf(Yellow));
    EXPECT_EQ(ShownPixel(bare, 1, 9), RgbOf(Grey));
    // Without a border, the pen has the body colour, so even the corner pixel is maroon.
    EXPECT_EQ(ShownPixel(bareClosed, 0, 0), RgbOf(Maroon));
}

TEST_F(JumperTest, EachOrientationTurnsTheSamePicture)
{
    auto lying = WorkedPicture(false, true, PanelColour);
    struct TCase {
        TOrientationType Orientation;
        int Width, Height;
        std::function<POINT(int, int)> Turn;
    };
    // Turn maps a shown pixel (x, y) back to the lying 34 x 18 picture. otDown turns it half
    // round. otLeft maps shown (0, 0) to lying (33, 0), so the right end is at the top. otRight
    // maps shown (0, 0) to lying (0, 17), so the left end is at the top.
    const TCase cases[] = {
        {otUp, 34, 18, Same},
        {otDown, 34, 18,
         [](int x, int y) {
             return POINT{33 - x, 17 - y};
         }},
        // Standing: the right end of the lying picture at the top, or its left end.
        {otLeft, 18, 34,
         [](int x, int y) {
             return POINT{33 - y, x};
         }},
        {otRight, 18, 34,
         [](int x, int y) {
             return POINT{y, 17 - x};
         }},
    };
    std::vector<TTwoJumper*> jumpers;
    int left = 10;
    for (const TCase& c : cases) {
        TTwoJumper* j = AddJumper(panel, "J" + std::to_string(jumpers.size()), left, 10);
        // The bounds are set to the size that belongs to the orientation before it is set. The
        // size check below then expects the jumper to keep that size.
        j->SetBounds(left, 10, c.Width, c.Height);
        j->SetOrientation(c.Orientation);
        jumpers.push_back(j);
        left += 50;
    }
    ShowAndPaint(form);
    // The size is checked before the pixels, because MismatchesWith walks the shown size and the
    // turn lambdas assume these dimensions.
    for (size_t i = 0; i < jumpers.size(); ++i) {
        EXPECT_EQ((std::vector<int>{jumpers[i]->Width(), jumpers[i]->Height()}),
                  (std::vector<int>{cases[i].Width, cases[i].Height}))
            << "orientation " << i;
        EXPECT_EQ(MismatchesWith(jumpers[i], *lying, cases[i].Turn), 0) << "orientation " << i;
    }
}

// An odd height puts the pins one row off the middle, so that every turn
// shows; a 60 x 10 jumper's pin radius is Round(2.5), a tie that goes to 2.
TEST_F(JumperTest, AnOddHeightShowsEachTurnAndATiedRadiusRoundsToEven)
{
    // 34 x 17: a = 10, cx = 11, r = Min(3, Round(4.25)) = 3, cy = 8; corners 8 x 8.
    auto oddLying = UprightPicture({34, 17, 8, 8, 5, 6}, false, true, PanelColour);
    // 60 x 10: a = 17, cx = 18, r = Min(5, Round(2.5)) = 2, cy = 5; corners 5 x 5.
    auto flat = UprightPicture({60, 10, 5, 16, 3, 4}, false, true, PanelColour);
    struct TCase {
        TOrientationType Orientation;
        int Width, Height;
        // Upright points into oddLying or flat, both of which live until the end of the test.
        const TBitmap* Upright;
        std::function<POINT(int, int)> Turn;
    };
    const TCase cases[] = {
        {otUp, 34, 17, oddLying.get(), Same},
        {otDown, 34, 17, oddLying.get(),
         [](int x, int y) {
             return POINT{33 - x, 16 - y};
         }},
        {otLeft, 17, 34, oddLying.get(),
         [](int x, int y) {
             return POINT{33 - y, x};
         }},
        {otRight, 17, 34, oddLying.get(),
         [](int x, int y) {
             return POINT{y, 16 - x};
         }},
        {otUp, 60, 10, flat.get(), Same},
    };
    std::vector<TTwoJumper*> jumpers;
    int left = 10;
    for (const TCase& c : cases) {
        TTwoJumper* j = AddJumper(panel, "J" + std::to_string(jumpers.size()), left, 10);
        j->SetBounds(left, 10, c.Width, c.Height);
        j->SetOrientation(c.Orientation);
        jumpers.push_back(j);
        // The step is the width plus 10, so the 60-wide jumper does not overlap the standing ones
        // before it.
        left += c.Width + 10;
    }
    ShowAndPaint(form);
    for (size_t i = 0; i < jumpers.size(); ++i)
        EXPECT_EQ(MismatchesWith(jumpers[i], *cases[i].Upright, cases[i].Turn), 0) << "case " << i;
}

// The jumpers start at 34 x 18. After the first paint, otLeft moves from the lying pair to the
// standing pair, so width and height swap to 18 x 34. otDown stays within the lying pair and keeps
// 34 x 18.
TEST_F(JumperTest, AfterTheFirstPaintTurningToTheOtherPairSwapsWidthAndHeight)
{
    TTwoJumper* turned = AddJumper(panel, "Turned", 10, 10);
    TTwoJumper* flipped = AddJumper(panel, "Flipped", 60, 10);
    ShowAndPaint(form);
    turned->SetOrientation(otLeft);
    flipped->SetOrientation(otDown);
    // Pending work runs before the sizes are read.
    robot.RunUntilIdle();
    EXPECT_EQ((std::vector<int>{turned->Width(), turned->Height()}), (std::vector<int>{18, 34}));
    EXPECT_EQ((std::vector<int>{flipped->Width(), flipped->Height()}), (std::vector<int>{34, 18}));
    // After the swap, the turned jumper must show the same picture as one that was created
    // standing.
    EXPECT_EQ(MismatchesWith(turned, *WorkedPicture(false, true, PanelColour),
                             [](int x, int y) {
                                 return POINT{33 - y, x};
                             }),
              0);
    // Returning to otUp crosses back to the lying pair and swaps the size again.
    turned->SetOrientation(otUp);
    robot.RunUntilIdle();
    EXPECT_EQ((std::vector<int>{turned->Width(), turned->Height()}), (std::vector<int>{34, 18}));
}

TEST_F(JumperTest, TheBackgroundIsTheRadioPanelsColourAndButtonFaceOnAnyOtherParent)
{
    // The derived class is a TRadioPanel with its own class name. The test expects it to give a
    // jumper the ButtonFace background, like the plain TPanel, even though both are coloured
    // PanelColour.
    class TDerivedPanel : public TRadioPanel {
    public:
        using TRadioPanel::TRadioPanel;
        const char* ClassName() const override { return "TDerivedPanel"; }
    };
    auto* plain = new TPanel(form);
    plain->SetBounds(10, 220, 100, 40);
    plain->SetColor(PixelToColor(PanelColour));
    plain->SetParent(form);
    auto* derived = new TDerivedPanel(form);
    derived->SetBounds(120, 220, 200, 40);
    derived->SetColor(PixelToColor(PanelColour));
    derived->SetRadioEnabled(true);
    derived->SetVisible(true);
    derived->SetParent(form);
    TTwoJumper* onRadio = AddJumper(panel, "OnRadio", 10, 10);
    TTwoJumper* onPlain = AddJumper(plain, "OnPlain", 10, 10);
    TTwoJumper* first = AddJumper(derived, "First", 10, 10);
    TTwoJumper* second = AddJumper(derived, "Second", 60, 10);
    // First is closed before second is clicked. The test expects that closing second on this panel
    // leaves first closed.
    first->SetClosed(true);
    ShowAndPaint(form);

    EXPECT_EQ(ShownPixel(onRadio, 0, 0), RgbOf(PanelColour));
    EXPECT_EQ(ShownPixel(onPlain, 0, 0), RgbOf(ButtonFace));
    EXPECT_EQ(ShownPixel(second, 0, 0), RgbOf(ButtonFace));
    robot.Click(second);
    EXPECT_TRUE(second->Closed());
    EXPECT_TRUE(first->Closed());
}

TEST_F(JumperTest, OnlyAPressAndReleaseOverTheJumperTogglesItAndADoubleClickTogglesOnce)
{
    TTwoJumper* jumper = AddJumper(panel, "J", 10, 10);
    int clicks = 0;
    // The counter is a component owned by the form. TNotifyEvent::Of binds its Clicked member as
    // the jumper's OnClick, and Count points at the test's local tally.
    struct TCounter : TComponent {
        using TComponent::TComponent;
        int* Count = nullptr;
        void Clicked(TObject*) { ++*Count; }
    };
    auto* counter = new TCounter(form);
    counter->Count = &clicks;
    jumper->OnClick = TNotifyEvent::Of<&TCounter::Clicked>(counter);
    ShowAndPaint(form);

    robot.Click(jumper);
    EXPECT_TRUE(jumper->Closed());
    // The clock moves on so the next press is not taken as part of a double-click with the click
    // before.
    robot.AdvanceClock(1000);
    robot.MoveOver(jumper);
    robot.Press();
    // The press is over the jumper but the release is over a panel point away from it. The test
    // expects no toggle and no click event from this.
    robot.MoveTo(robot.ScreenPointOf(panel, 200, 150));
    robot.Release();
    EXPECT_TRUE(jumper->Closed());
    robot.AdvanceClock(1000);
    // A double-click toggles once, from closed back to open. The tally of 2 counts the first click
    // and the double-click; the dragged press adds nothing.
    robot.DoubleClick(jumper);
    EXPECT_FALSE(jumper->Closed());
    EXPECT_EQ(clicks, 2);
}

TEST_F(JumperTest, WritingAValueAlreadyStoredRepaintsNothing)
{
    TTwoJumper* jumper = AddJumper(panel, "J", 10, 10);
    ShowAndPaint(form);
    int before = jumper->PaintCount();
    jumper->SetClosed(false);
    // These values are expected to equal what a new jumper already stores, in TColor byte order:
    // the Grey body, Yellow pins and Maroon jumper of the pictures. The test expects none of these
    // writes to trigger a repaint.
    jumper->SetBaseColor(0x00808080);
    jumper->SetPinColor(0x0000FFFF);
    jumper->SetJumperColor(0x00000080);
    jumper->SetBorderStyle(bsSingle);
    jumper->SetOrientation(otUp);
    robot.RunUntilIdle();
    EXPECT_EQ(jumper->PaintCount(), before);
    // A changed value must bring at least one more paint.
    jumper->SetPinColor(clRed);
    robot.RunUntilIdle();
    EXPECT_GT(jumper->PaintCount(), before);
}

}   // namespace
}   // namespace controls_test
