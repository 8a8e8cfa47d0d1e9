// SPDX-License-Identifier: MIT
// The board image: centring in its window, the saved first position, the
// picture's rectangle, auto-size, and opening its First circle.
#include "tests/controls/controls_fixture.h"

namespace controls_test {
namespace {

using BoardImageTest = TControlsTest;

TEST_F(BoardImageTest, TheFirstPaintSavesThePositionAndCentresTheImageInTheWindowsOuterSize)
{
    // Form outer size, picture size, and the Left and Top expected after the first paint.
    struct TCase {
        int FormWidth, FormHeight, ImageWidth, ImageHeight;
        int Left, Top;
    };
    // (400 - 105) / 2 = 147; (100 - 105) / 2 halves toward zero: -2.
    const TCase cases[] = {{400, 300, 105, 105, 147, 97}, {100, 300, 105, 105, -2, 97}, {300, 90, 100, 101, 100, -5}};
    // Third case: (300 - 100) / 2 = 100 and (90 - 101) / 2 = -5; in the others, Top is (300 - 105)
    // / 2 = 97.
    for (const TCase& c : cases) {
        TForm* form = MakeForm("Centred", 0, 0, c.FormWidth, c.FormHeight);
        auto picture = FlatPicture(c.ImageWidth, c.ImageHeight, 0x336699);
        TBoardImage* image = MakeImage(form, 12, 34, *picture, true);
        ShowAndPaint(form);
        EXPECT_EQ(image->Left(), c.Left);
        EXPECT_EQ(image->Top(), c.Top);
        // The saved position is the one given before centring, not the centred one.
        EXPECT_EQ(image->SavedLeft(), 12);
        EXPECT_EQ(image->SavedTop(), 34);
        // Later paints follow the window's size; the saved position stays.
        form->SetBounds(0, 0, c.FormWidth + 40, c.FormHeight + 20);
        robot.RunUntilIdle();
        EXPECT_EQ(image->Left(), (c.FormWidth + 40 - c.ImageWidth) / 2);
        EXPECT_EQ(image->Top(), (c.FormHeight + 20 - c.ImageHeight) / 2);
        EXPECT_EQ(image->SavedLeft(), 12);
        // Each case builds and frees its own form.
        form->Free();
    }
}

TEST_F(BoardImageTest, WithCenterOnFormOffTheImageStaysWhereItWasPut)
{
    TForm* form = MakeForm("Main", 0, 0, 400, 300);
    auto picture = FlatPicture(100, 80, 0x336699);
    TBoardImage* image = MakeImage(form, 12, 34, *picture, false);
    ShowAndPaint(form);
    EXPECT_EQ(image->Left(), 12);
    EXPECT_EQ(image->Top(), 34);
    EXPECT_EQ(image->SavedLeft(), 12);
    EXPECT_EQ(image->SavedTop(), 34);
    EXPECT_EQ(ShownPixel(image, 50, 40), (TRgb{0x33, 0x66, 0x99}));
}

// Centring an aligned image would be undone by the alignment at once, and
// the two would repaint without end: an aligned image stays where its
// alignment puts it, and the program goes idle.
TEST_F(BoardImageTest, AnAlignedImageStaysWhereItsAlignmentPutsItAndTheLoopGoesIdle)
{
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        SCOPED_TRACE(static_cast<int>(align));
        TForm* form = MakeForm("Aligned", 0, 0, 400, 300);
        auto picture = FlatPicture(100, 80, 0x336699);
        TBoardImage* image = MakeImage(form, 12, 34, *picture, true);
        image->SetAlign(align);
        // The bounds the alignment gave, recorded before the form is shown.
        std::vector<int> aligned{image->Left(), image->Top(), image->Width(), image->Height()};

        form->Show();
        int handled = 0;
        // Messages are handled one at a time with a cap of 200, rather than with RunUntilIdle. The
        // count shows whether the queue ever empties.
        while (handled < 200 && Application->ProcessMessage())
            ++handled;
        ASSERT_LT(handled, 200) << "the image and its alignment repaint without end";
        EXPECT_EQ((std::vector<int>{image->Left(), image->Top(), image->Width(), image->Height()}), aligned);
        EXPECT_EQ(image->SavedLeft(), aligned[0]);
        EXPECT_EQ(image->SavedTop(), aligned[1]);
        // Once the queue is empty, idle handling must bring no further paint.
        int paints = image->PaintCount();
        robot.RunUntilIdle();
        EXPECT_EQ(image->PaintCount(), paints);
        form->Free();
    }
}

TEST_F(BoardImageTest, AutoSizeTakesThePictureSizeButAnEmptyPictureChangesNothing)
{
    TForm* form = MakeForm("Main", 0, 0, 400, 300);
    // MakeImage leaves auto-size on, so the control takes the 50 x 100 picture size and
    // AspectRatio is 100 / 50 = 2.0.
    auto tall = FlatPicture(50, 100, 0);
    TBoardImage* image = MakeImage(form, 0, 0, *tall);
    EXPECT_EQ(image->Width(), 50);
    EXPECT_EQ(image->Height(), 100);
    EXPECT_DOUBLE_EQ(image->AspectRatio(), 2.0);

    // A picture with zero width or zero height keeps both the ratio and the size, and SetBounds
    // can then resize freely.
    for (auto size : {std::pair{0, 10}, std::pair{10, 0}}) {
        auto empty = FlatPicture(size.first, size.second, 0);
        image->Picture()->Assign(empty.get());
        EXPECT_DOUBLE_EQ(image->AspectRatio(), 2.0);
        EXPECT_EQ(image->Width(), 50);
        EXPECT_EQ(image->Height(), 100);
        image->SetBounds(0, 0, 70, 60);
        EXPECT_EQ(image->Width(), 70);
        EXPECT_EQ(image->Height(), 60);
        // The size is restored so the next empty picture starts from 50 x 100.
        image->SetBounds(0, 0, 50, 100);
    }
}

TEST_F(BoardImageTest, DestRectStretchesCentresOrStartsAtTheTopLeft)
{
    TForm* form = MakeForm("Main", 0, 0, 400, 300);
    auto large = FlatPicture(150, 120, 0);
    TBoardImage* image = MakeImage(form, 0, 0, *large);
    // Auto-size is off so the control stays 100 x 80 while the pictures change.
    image->SetAutoSize(false);
    image->SetBounds(0, 0, 100, 80);
    struct TCase {
        bool Stretch, Center;
        int PictureWidth, PictureHeight;
        RECT Expected;
    };
    // Centring 150 x 120 gives ((100 - 150) / 2, (80 - 120) / 2) = (-25, -20) up to (125, 100).
    // 105 x 85 gives -2 on both axes, halving toward zero. 60 x 40 gives (20, 20). Without
    // centring the picture starts at (0, 0), and stretch fills the control.
    const TCase cases[] = {
        {true, true, 150, 120, {0, 0, 100, 80}},   {false, true, 150, 120, {-25, -20, 125, 100}},
        {false, true, 105, 85, {-2, -2, 103, 83}}, {false, true, 60, 40, {20, 20, 80, 60}},
        {false, false, 60, 40, {0, 0, 60, 40}},
    };
    for (const TCase& c : cases) {
        auto picture = FlatPicture(c.PictureWidth, c.PictureHeight, 0);
        image->Picture()->Assign(picture.get());
        image->SetStretch(c.Stretch);
        image->SetCenter(c.Center);
        RECT r = image->DestRect();
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.Expected.left, c.Expected.top, c.Expected.right, c.Expected.bottom}));
    }
}

TEST_F(BoardImageTest, WritingAValueAlreadyStoredRepaintsNothing)
{
    TForm* form = MakeForm("Main", 0, 0, 400, 300);
    auto picture = FlatPicture(100, 80, 0);
    TBoardImage* image = MakeImage(form, 0, 0, *picture);
    ShowAndPaint(form);
    using TWrite = std::function<void(bool)>;
    const std::pair<const char*, TWrite> writes[] = {
        {"Stretch", [&](bool v) { image->SetStretch(v); }},
        {"Center", [&](bool v) { image->SetCenter(v); }},
        {"Transparent", [&](bool v) { image->SetTransparent(v); }},
        {"Scale", [&](bool v) { image->SetScale(v); }},
    };
    // The values in force at the start, which each write returns to.
    const bool stored[] = {image->Stretch(), image->Center(), image->Transparent(), image->Scale()};
    for (size_t i = 0; i < std::size(writes); ++i) {
        // Writing the stored value must cause no paint, and writing its opposite must cause at
        // least one. The last write restores the value so the next property starts from the stored
        // state.
        int before = image->PaintCount();
        writes[i].second(stored[i]);
        robot.RunUntilIdle();
        EXPECT_EQ(image->PaintCount(), before) << writes[i].first;
        writes[i].second(!stored[i]);
        robot.RunUntilIdle();
        EXPECT_GT(image->PaintCount(), before) << writes[i].first;
        writes[i].second(stored[i]);
        robot.RunUntilIdle();
    }
}

TEST_F(BoardImageTest, AnOpaquePictureFollowsTransparentAndCoversTheControl)
{
    TForm* form = MakeForm("Main", 0, 0, 400, 300);
    auto picture = FlatPicture(100, 80, 0);
    TBoardImage* image = MakeImage(form, 0, 0, *picture);
    // An opaque picture marks the control csOpaque.
    EXPECT_TRUE(image->ControlStyle().Contains(csOpaque));
    // Transparency is passed to the graphic and clears csOpaque.
    image->SetTransparent(true);
    EXPECT_TRUE(image->Picture()->Graphic()->Transparent());
    EXPECT_FALSE(image->ControlStyle().Contains(csOpaque));
    image->SetTransparent(false);
    image->SetAutoSize(false);
    // At 120 wide, an unstretched 100-wide picture leaves a strip uncovered, so the control is not
    // opaque. Stretching covers the whole control, which makes it opaque again.
    image->SetBounds(0, 0, 120, 80);   // wider than the picture
    image->SetStretch(true);
    // The first SetStretch(true) makes this SetStretch(false) a real change.
    image->SetStretch(false);
    EXPECT_FALSE(image->ControlStyle().Contains(csOpaque));
    image->SetStretch(true);
    EXPECT_TRUE(image->ControlStyle().Contains(csOpaque));
}

TEST_F(BoardImageTest, InAFormDesignerTheImageStaysPutScalesItsHeightAndTheCirclesMakeNoMenuEntries)
{
    TForm* form = MakeForm("Main", 0, 0, 600, 400);
    MakeMenu(form, {"&File", "&Help"});
    auto tall = FlatPicture(50, 100, 0);
    TBoardImage* image = MakeImage(form, 12, 34, *tall, true);
    image->SetMenu(form->Menu());
    image->SetAutoSize(false);
    image->SetBounds(12, 34, 80, 80);
    TBoardHighlight* circle = AddHighlight(image, "Circle", 5, 5, 30, 30, "&Base");
    form->SetDesigning(true);
    // In the designer, centring on the form is not applied, and the height is scaled: 80 wide
    // times ratio 2.0 from the 50 x 100 picture gives 160.
    ShowAndPaint(form);
    EXPECT_EQ((std::vector<int>{image->Left(), image->Top(), image->Width(), image->Height()}),
              (std::vector<int>{12, 34, 80, 160}));
    // No Settings group is added, and the circle is left unprepared with only its idle bitmap,
    // made at its width of 30.
    EXPECT_EQ(form->Menu()->Items()->Count(), 2);
    EXPECT_FALSE(circle->Prepared());
    EXPECT_EQ(circle->IdleBitmap()->Width(), 30);
}

TEST_F(BoardImageTest, ShowFirstOpensTheFirstCircleAsIfTheUserClickedItAndIgnoresAMissingFirst)
{
    TForm* form = MakeForm("Main", 0, 0, 600, 400);
    MakeMenu(form, {"&File", "&Help"});
    auto picture = FlatPicture(300, 200, 0);
    TBoardImage* image = MakeImage(form, 0, 0, *picture);
    image->SetMenu(form->Menu());
    TBoardHighlight* first = AddHighlight(image, "First", 10, 10, 40, 40, "&Base");
    TBoardHighlight* twin = AddHighlight(image, "Twin", 100, 10, 40, 40, "&Base");
    ShowAndPaint(form);

    // With no First set, the message opens nothing: PopupCount counts TPopupForm windows.
    image->Perform(WM_SHOWFIRST, 0, 0);
    robot.RunUntilIdle();
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_FALSE(first->Lit());

    image->SetFirst(first);
    image->Perform(WM_SHOWFIRST, 0, 0);
    robot.RunUntilIdle();
    ASSERT_NE(first->Popup(), nullptr);
    EXPECT_TRUE(first->Popup()->Visible());
    EXPECT_TRUE(first->Pinned());
    EXPECT_TRUE(first->Lit());
    // The twin shares the title, so it is lit as well.
    EXPECT_TRUE(twin->Lit());
    EXPECT_EQ(Screen->ActiveForm(), first->Popup());
    // Items(1) is the Settings group, inserted after &File, and its single entry is checked.
    EXPECT_TRUE(form->Menu()->Items()->Items(1)->Items(0)->Checked());
}

}   // namespace
}   // namespace controls_test
