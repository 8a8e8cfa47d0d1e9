// SPDX-License-Identifier: MIT
// The window frames the toolkit draws: what they look like, and what the
// mouse does on them (caption buttons, moving, sizing, maximising).
#include "testing/Robot.h"
#include "testing/TestForms.h"
#include "platform/MessageLoop.h"
#include "toolkit/comctrls/ComCtrls.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with one shown 300x200 form at (100,100) titled "Frame test"; other holds a
// second form when a test needs one.
struct FrameFixture : ::testing::Test {
    TRobot robot;
    TForm* form = nullptr;
    TForm* other = nullptr;

    void SetUp() override
    {
        form = NewForm("Frame test", 100, 100, 300, 200);
        form->Show();
        robot.RunUntilIdle();
    }

    TForm* NewForm(const std::string& caption, int left, int top, int width, int height)
    {
        TForm* f = MakeForm("", left, top, width, height);
        f->SetCaption(caption);
        return f;
    }

    // Takes a fresh snapshot and reads one pixel, masking off the top byte so that it compares
    // equal to ColorToPixel values; p is in the form's own frame coordinates, not screen ones.
    uint32_t PixelAt(TCustomForm* f, POINT p) { return robot.Snapshot(f)->ScanLine(p.y)[p.x] & 0xFFFFFF; }

    // A point of the form's frame on the screen.
    POINT OnScreen(TCustomForm* f, POINT p) const { return POINT{f->Left() + p.x, f->Top() + p.y}; }
    // Integer middle of a rectangle, e.g. the close box (278,6,294,20) gives (286,13).
    POINT Centre(const RECT& r) const { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    void Drag(POINT from, POINT to)
    {
        robot.MoveTo(from);
        robot.Press();
        // The halfway move gives the frame at least one intermediate mouse move between the press
        // and the release.
        robot.MoveTo((from.x + to.x) / 2, (from.y + to.y) / 2);
        robot.MoveTo(to);
        robot.Release();
    }

    platform::WindowId Native(TCustomForm* f) const { return platform::NativeWindowOf(f->Handle()); }
};

TEST_F(FrameFixture, TheWindowIsItsOuterRectangleWithTheFrameDrawnIn)
{
    // The native window covers the whole outer rectangle, border and caption included, placed at
    // the form's Left and Top.
    EXPECT_EQ(robot.Display().WindowRect(Native(form)).left, 100);
    EXPECT_EQ(robot.Display().WindowRect(Native(form)).top, 100);
    EXPECT_EQ(robot.Display().PixelsWidth(Native(form)), 300);
    EXPECT_EQ(robot.Display().PixelsHeight(Native(form)), 200);

    std::unique_ptr<TBitmap> shot = robot.Snapshot(form);
    auto at = [&](int x, int y) { return shot->ScanLine(y)[x] & 0xFFFFFF; };
    // The raised edge: light grey then white on the top left, black then grey on the bottom right.
    EXPECT_EQ(at(0, 50), ColorToPixel(cl3DLight));
    EXPECT_EQ(at(1, 50), ColorToPixel(clBtnHighlight));
    EXPECT_EQ(at(299, 50), ColorToPixel(cl3DDkShadow));
    EXPECT_EQ(at(298, 50), ColorToPixel(clBtnShadow));
    // Column 3 lies past the two edge columns, in the face-coloured part of the border.
    EXPECT_EQ(at(3, 50), ColorToPixel(clBtnFace));
    // The caption bar, 18 rows from inside the border, with one row of the face under it.
    TFrameLayout frame = form->FrameLayout();
    // The caption spans rows 4 to 21, since bottom is exclusive: both of those rows show the
    // caption colour, row 22 shows the face, and the client area starts at row 23.
    EXPECT_EQ(frame.Caption.top, 4);
    EXPECT_EQ(frame.Caption.bottom, 22);
    EXPECT_EQ(at(150, 4), ColorToPixel(clActiveCaption));
    EXPECT_EQ(at(150, 21), ColorToPixel(clActiveCaption));
    EXPECT_EQ(at(150, 22), ColorToPixel(clBtnFace));
    EXPECT_EQ(frame.Client.top, 23);
}

TEST_F(FrameFixture, TheCaptionShowsWhetherItsWindowIsActiveAndTheTitleInItsColour)
{
    TFrameLayout frame = form->FrameLayout();
    // Counts pixels of one colour inside the title rectangle of a fresh snapshot, so that the
    // colour the title text is drawn in can be checked.
    auto titleInk = [&](uint32_t colour) {
        std::unique_ptr<TBitmap> shot = robot.Snapshot(form);
        int count = 0;
        for (int y = frame.Title.top; y < frame.Title.bottom; ++y)
            for (int x = frame.Title.left; x < frame.Title.right; ++x)
                count += (shot->ScanLine(y)[x] & 0xFFFFFF) == colour;
        return count;
    };
    // A point two pixels in from the title's right end and one row under the caption top is
    // treated as bar background, not text.
    POINT bar{frame.Title.right - 2, frame.Caption.top + 1};
    EXPECT_EQ(PixelAt(form, bar), ColorToPixel(clActiveCaption));
    EXPECT_GT(titleInk(ColorToPixel(clCaptionText)), 20);

    other = NewForm("Other", 500, 400, 200, 150);
    other->Show();
    robot.RunUntilIdle();
    // Showing a second form deactivates the first; its caption switches to the inactive colours
    // and no pixel of the active text colour is left.
    EXPECT_FALSE(form->Active());
    EXPECT_EQ(PixelAt(form, bar), ColorToPixel(clInactiveCaption));
    EXPECT_EQ(titleInk(ColorToPixel(clCaptionText)), 0);
    EXPECT_GT(titleInk(ColorToPixel(clInactiveCaptionText)), 20);

    // A click in the client area, not the caption, is enough to reactivate the form.
    robot.MoveTo(OnScreen(form, Centre(frame.Client)));
    robot.Click();
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(PixelAt(form, bar), ColorToPixel(clActiveCaption));
}

TEST_F(FrameFixture, CaptionButtonsSitAtTheRightOfTheBarAndToolWindowsHaveASmallCaptionWithTheCloseBoxOnly)
{
    struct Case {
        TFormBorderStyle style;
        RECT close;
        bool minMax;
        int clientTop;
    };
    // 300 wide: the close box ends two pixels in from the bar's right end.
    for (Case c : {Case{bsSizeable, Rect(278, 6, 294, 20), true, 23}, Case{bsDialog, Rect(279, 5, 295, 19), false, 22},
                   Case{bsSizeToolWin, Rect(281, 6, 294, 17), false, 20},
                   Case{bsToolWindow, Rect(282, 5, 295, 16), false, 19}}) {
        form->SetBorderStyle(c.style);
        // Setting the bounds after the style lays out every style's frame at the same 300x200.
        form->SetBounds(100, 100, 300, 200);
        robot.RunUntilIdle();
        TFrameLayout frame = form->FrameLayout();
        EXPECT_EQ(frame.CloseButton.left, c.close.left) << c.style;
        EXPECT_EQ(frame.CloseButton.top, c.close.top) << c.style;
        EXPECT_EQ(frame.CloseButton.right, c.close.right) << c.style;
        EXPECT_EQ(frame.CloseButton.bottom, c.close.bottom) << c.style;
        EXPECT_EQ(IsRectEmpty(frame.MaximizeButton), !c.minMax) << c.style;
        EXPECT_EQ(IsRectEmpty(frame.MinimizeButton), !c.minMax) << c.style;
        EXPECT_EQ(form->ClientSurfaceOrigin().y, c.clientTop) << c.style;
        // The close box is a raised button with the black cross at its middle.
        std::unique_ptr<TBitmap> shot = robot.Snapshot(form);
        // The close box's top-left pixel is the highlight of its raised edge.
        EXPECT_EQ(shot->ScanLine(c.close.top)[c.close.left] & 0xFFFFFF, ColorToPixel(clBtnHighlight)) << c.style;
        POINT middle = Centre(c.close);
        // One pixel left of the integer middle must be text-coloured, e.g. (285,13) for
        // bsSizeable.
        EXPECT_EQ(shot->ScanLine(middle.y)[middle.x - 1] & 0xFFFFFF, ColorToPixel(clBtnText)) << c.style;
        EXPECT_EQ(form->HitTest(middle), HTCLOSE) << c.style;
    }
}

TEST_F(FrameFixture, HitTestNamesEachPartOfTheFrame)
{
    struct Case {
        POINT at;
        int area;
    };
    TFrameLayout frame = form->FrameLayout();
    // Points are in the 300x200 form's frame coordinates: corners hit within a few pixels of both
    // edges, and (300,100) is one past the right edge and so lies outside.
    for (Case c : {Case{{150, 10}, HTCAPTION}, Case{{0, 100}, HTLEFT}, Case{{299, 100}, HTRIGHT}, Case{{150, 0}, HTTOP},
                   Case{{150, 199}, HTBOTTOM}, Case{{1, 1}, HTTOPLEFT}, Case{{298, 198}, HTBOTTOMRIGHT},
                   Case{{299, 5}, HTTOPRIGHT}, Case{{2, 195}, HTBOTTOMLEFT}, Case{Centre(frame.CloseButton), HTCLOSE},
                   Case{Centre(frame.MaximizeButton), HTMAXBUTTON}, Case{Centre(frame.MinimizeButton), HTMINBUTTON},
                   Case{{150, 100}, HTCLIENT}, Case{{300, 100}, HTNOWHERE}})
        EXPECT_EQ(form->HitTest(c.at), c.area) << c.at.x << "," << c.at.y;

    // A fixed frame's border sizes nothing.
    form->SetBorderStyle(bsDialog);
    // On a bsDialog frame the left edge reports HTBORDER instead of HTLEFT.
    EXPECT_EQ(form->HitTest(POINT{0, 100}), HTBORDER);
    // A status bar's grip in the bottom right corner sizes the window.
    form->SetBorderStyle(bsSizeable);
    auto* bar = new TStatusBar(form);
    bar->SetParent(form);
    robot.RunUntilIdle();
    // SurfaceRect gives the bar in the frame coordinates that HitTest takes.
    RECT grip = bar->SurfaceRect();
    // Three pixels in from the bar's bottom right is the grip; three pixels in from its bottom
    // left is still client.
    EXPECT_EQ(form->HitTest(POINT{grip.right - 3, grip.bottom - 3}), HTBOTTOMRIGHT);
    EXPECT_EQ(form->HitTest(POINT{grip.left + 3, grip.bottom - 3}), HTCLIENT);
}

TEST_F(FrameFixture, DraggingTheCaptionMovesTheWindowAndTheBorderSizesItWithinItsConstraints)
{
    // Dragging the caption by (+50,+60) moves the form from (100,100) to (150,160).
    Drag(OnScreen(form, POINT{120, 10}), OnScreen(form, POINT{170, 70}));
    EXPECT_EQ(form->Left(), 150);
    EXPECT_EQ(form->Top(), 160);
    EXPECT_EQ(robot.Display().WindowRect(Native(form)).left, 150);

    // The left edge moves; the right one stays.
    Drag(POINT{150, 260}, POINT{120, 260});
    EXPECT_EQ(form->Left(), 120);
    EXPECT_EQ(form->Width(), 330);
    // The bottom right corner, held back by the minimum size.
    form->Constraints()->SetMinWidth(200);
    form->Constraints()->SetMinHeight(100);
    // The bottom-right pixel sits at (120+330-1, 160+200-1) = (449,359). Dragging it to (300,200)
    // would shrink the form below 200x100, so it stops at the minimum, and its right edge lands at
    // 120 + 200 = 320.
    Drag(POINT{449, 359}, POINT{300, 200});
    EXPECT_EQ(form->Left(), 120);
    EXPECT_EQ(form->Width(), 200);
    EXPECT_EQ(form->Height(), 100);
    EXPECT_EQ(robot.Display().WindowRect(Native(form)).right, 320);
    // The top left corner keeps the bottom right where it was.
    Drag(POINT{120, 160}, POINT{100, 150});
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Top(), 150);
    EXPECT_EQ(form->Width(), 220);
    EXPECT_EQ(form->Height(), 110);
}

TEST_F(FrameFixture, TheCloseBoxClosesOnlyWhenReleasedOverItAndLooksPushedMeanwhile)
{
    bool closed = false;
    struct Probe : TObject {
        bool* Closed;
        void FormClose(TObject*, TCloseAction&) { *Closed = true; }
    } probe;
    probe.Closed = &closed;
    form->OnClose = TCloseEvent::Of<&Probe::FormClose>(&probe);
    RECT close = form->FrameLayout().CloseButton;
    POINT middle = Centre(close);
    // The colour of the close box's corner pixel while the box is up.
    uint32_t upCorner = PixelAt(form, POINT{close.left, close.top});

    robot.MoveTo(OnScreen(form, middle));
    robot.Press();
    // While the button is held in the box, the corner changes because the box is drawn pushed;
    // moving off restores it, and releasing away from the box does not close the form.
    EXPECT_NE(PixelAt(form, POINT{close.left, close.top}), upCorner);
    robot.MoveTo(OnScreen(form, POINT{150, 100}));
    EXPECT_EQ(PixelAt(form, POINT{close.left, close.top}), upCorner);
    robot.Release();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(form->Visible());

    robot.MoveTo(OnScreen(form, middle));
    // A press and a release both over the box fire OnClose and hide the form.
    robot.Click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form->Visible());
}

TEST_F(FrameFixture, MaximiseAndRestoreByTheButtonAndByADoubleClickOnTheCaption)
{
    // Leaves out the top 30 rows of the 1024x768 screen, so maximising has a work area to fit.
    robot.Display().SetWorkArea(Rect(0, 30, 1024, 768));
    robot.RunUntilIdle();
    robot.MoveTo(OnScreen(form, Centre(form->FrameLayout().MaximizeButton)));
    robot.Click();
    EXPECT_EQ(form->WindowState(), wsMaximized);
    // The sizing border lies outside the work area; the display shows the rest.
    EXPECT_EQ(form->Left(), -4);
    EXPECT_EQ(form->Top(), 26);
    EXPECT_EQ(form->Width(), 1032);
    EXPECT_EQ(form->Height(), 746);
    RECT shown = robot.Display().WindowRect(Native(form));
    EXPECT_EQ(shown.left, 0);
    EXPECT_EQ(shown.top, 30);
    EXPECT_EQ(shown.right, 1024);
    EXPECT_EQ(shown.bottom, 768);
    EXPECT_EQ(robot.Display().PixelsHeight(Native(form)), 738);
    // The caption stays, at the work area's top; a maximised window cannot be dragged away.
    Drag(POINT{300, 40}, POINT{350, 200});
    EXPECT_EQ(form->Top(), 26);

    robot.MoveTo(OnScreen(form, Centre(form->FrameLayout().MaximizeButton)));
    robot.Click();
    EXPECT_EQ(form->WindowState(), wsNormal);
    // Restoring brings back the bounds the form had before it was maximised.
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Top(), 100);
    EXPECT_EQ(form->Width(), 300);

    // The clock moves a second between attempts so that clicks from different attempts are not
    // taken as one double click.
    robot.AdvanceClock(1000);
    robot.DoubleClick(form);   // the client area: nothing happens
    EXPECT_EQ(form->WindowState(), wsNormal);
    robot.AdvanceClock(1000);
    // Frame point (120,12) is on the caption, so two clicks there maximise.
    robot.MoveTo(OnScreen(form, POINT{120, 12}));
    robot.Click();
    robot.Click();
    EXPECT_EQ(form->WindowState(), wsMaximized);
    robot.AdvanceClock(1000);
    robot.MoveTo(300, 40);
    robot.Click();
    robot.Click();
    EXPECT_EQ(form->WindowState(), wsNormal);
}

TEST_F(FrameFixture, TheMinimiseButtonAsksTheDisplayAndDeactivates)
{
    other = NewForm("Other", 500, 400, 200, 150);
    other->Show();
    robot.MoveTo(OnScreen(form, POINT{150, 100}));
    robot.Click();
    ASSERT_TRUE(form->Active());
    robot.MoveTo(OnScreen(form, Centre(form->FrameLayout().MinimizeButton)));
    robot.Click();
    // Minimising is a request to the display and is checked there; activation passes to the other
    // shown form.
    EXPECT_TRUE(robot.Display().IsMinimized(Native(form)));
    EXPECT_TRUE(other->Active());
}

TEST_F(FrameFixture, AMaximisedWindowFollowsTheWorkArea)
{
    form->SetWindowState(wsMaximized);
    robot.RunUntilIdle();
    robot.Display().SetWorkArea(Rect(0, 0, 1024, 700));
    robot.RunUntilIdle();
    // The maximised height follows the new work area: 700 + 8 = 708, and later 800 + 8 = 808 wide
    // and 600 + 8 = 608 high.
    EXPECT_EQ(form->Height(), 708);
    robot.Display().SetScreenSize(800, 600);
    robot.Display().SetWorkArea(Rect(0, 0, 800, 600));
    robot.RunUntilIdle();
    EXPECT_EQ(form->Width(), 808);
    EXPECT_EQ(form->Height(), 608);
}

TEST_F(FrameFixture, SecondaryWindowsBelongToTheMainWindowAndShowItsIcon)
{
    form->SetIconPixels(std::vector<uint32_t>(32 * 32, 0xFFFF0000), 32, 32);
    other = NewForm("Other", 500, 400, 200, 150);
    other->Show();
    robot.RunUntilIdle();
    ASSERT_EQ(Application->MainForm(), nullptr);   // made with new, not CreateForm
    // With no main form, a secondary window's native window has no owner (0).
    EXPECT_EQ(robot.Display().Owner(Native(other)), 0u);

    TForm* main = nullptr;
    // Once CreateForm makes main, both the form already shown and any form shown later are owned
    // by main's native window.
    Application->CreateForm(main);
    main->Show();
    TForm* help = NewForm("Help", 50, 50, 200, 150);
    help->Show();
    robot.RunUntilIdle();
    EXPECT_EQ(robot.Display().Owner(Native(other)), Native(main));
    EXPECT_EQ(robot.Display().Owner(Native(help)), Native(main));
    EXPECT_EQ(robot.Display().Owner(Native(main)), 0u);

    main->SetIconPixels(std::vector<uint32_t>(32 * 32, 0xFF00FF00), 32, 32);
    robot.RunUntilIdle();
    RECT icon = help->FrameLayout().Icon;
    ASSERT_FALSE(IsRectEmpty(icon));
    // The help form's caption icon shows the main form's icon pixels, compared with the top byte
    // masked off.
    EXPECT_EQ(PixelAt(help, POINT{icon.left + 8, icon.top + 8}), 0x00FF00u);
    // The caption icon area reports HTSYSMENU.
    EXPECT_EQ(help->HitTest(POINT{icon.left + 8, icon.top + 8}), HTSYSMENU);
}

}   // namespace
