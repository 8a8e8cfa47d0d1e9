// SPDX-License-Identifier: MIT
// Small windows built in code for the set-up control tests: a form with a
// board image showing a picture made here, highlight circles on it, radio
// panels and a main menu.
#pragma once

#include "controls/SetupCtrls.h"
#include "testing/Robot.h"
#include "testing/TestForms.h"
#include "toolkit/forms/Menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace controls_test {

struct TRgb {
    int Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRgb&) const = default;
};

inline TRgb RgbOf(uint32_t pixel)
{
    return TRgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF)};
}

inline std::ostream& operator<<(std::ostream& out, const TRgb& c)
{
    return out << "(" << c.Red << ", " << c.Green << ", " << c.Blue << ")";
}

// A picture of `width` x `height` whose pixel (x, y) is paint(x, y) (0x00RRGGBB).
inline std::unique_ptr<TBitmap> MakePicture(int width, int height, const std::function<uint32_t(int, int)>& paint)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->ScanLine(y)[x] = paint(x, y);
    return bitmap;
}

inline std::unique_ptr<TBitmap> FlatPicture(int width, int height, uint32_t pixel)
{
    return MakePicture(width, height, [pixel](int, int) { return pixel; });
}

// A pattern that differs from pixel to pixel, so that a copy shows where it came from.
inline uint32_t Pattern(int x, int y)
{
    return static_cast<uint32_t>(((x * 37 + y * 11) & 0xFF) << 16 | ((x * 5 + y * 29) & 0xFF) << 8 | ((x ^ y) & 0xFF));
}

// Notes the events bound to it, naming the sender.
class TEventLog : public TObject {
public:
    std::vector<std::string> Entries;
    void Changed(TObject* sender) { Note("change", sender); }
    void Clicked(TObject* sender) { Note("click", sender); }
    void Activated(TObject* sender) { Note("activate", sender); }

private:
    void Note(const std::string& what, TObject* sender)
    {
        auto* component = dynamic_cast<TComponent*>(sender);
        Entries.push_back(what + " " + (component ? component->Name() : std::string("?")));
    }
};

struct TControlsTest : ::testing::Test {
    TRobot robot;

    TControlsTest() { RegisterSetupCtrlsClasses(); }

    // A menu bar with the given top-level captions, set as the form's menu.
    TMainMenu* MakeMenu(TForm* form, const std::vector<std::string>& captions)
    {
        auto* menu = new TMainMenu(form);
        menu->SetName("MainMenu1");
        for (const std::string& caption : captions) {
            auto* item = new TMenuItem(form);
            item->SetCaption(caption);
            menu->Items()->Add(item);
        }
        form->SetMenu(menu);
        return menu;
    }

    TBoardImage* MakeImage(TForm* form, int left, int top, const TBitmap& picture, bool centerOnForm = false,
                           const std::string& name = "BoardImage1")
    {
        auto* image = new TBoardImage(form);
        image->SetName(name);
        image->SetCenterOnForm(centerOnForm);
        image->SetLeft(left);
        image->SetTop(top);
        image->Picture()->Assign(&picture);
        image->SetParent(form);
        return image;
    }

    TBoardHighlight* AddHighlight(TWinControl* parent, const std::string& name, int left, int top, int width,
                                  int height, const std::string& title, THighlightType type = htSettings)
    {
        auto* highlight = new TBoardHighlight(parent->ParentForm() ? parent->ParentForm() : parent);
        highlight->SetName(name);
        highlight->SetBounds(left, top, width, height);
        highlight->SetTitle(title);
        highlight->SetHighlightType(type);
        highlight->SetParent(parent);
        return highlight;
    }

    TRadioPanel* AddPanel(TForm* form, const std::string& name, int left, int top, int width, int height)
    {
        auto* panel = new TRadioPanel(form);
        panel->SetName(name);
        panel->SetBounds(left, top, width, height);
        panel->SetParent(form);
        return panel;
    }

    TTwoJumper* AddJumper(TWinControl* parent, const std::string& name, int left, int top)
    {
        auto* jumper = new TTwoJumper(parent->ParentForm() ? parent->ParentForm() : parent);
        jumper->SetName(name);
        jumper->SetLeft(left);
        jumper->SetTop(top);
        jumper->SetParent(parent);
        return jumper;
    }

    void ShowAndPaint(TForm* form)
    {
        form->Show();
        robot.RunUntilIdle();
    }

    // A pixel of a control as last presented on its form's window.
    TRgb ShownPixel(TControl* control, int x, int y)
    {
        std::unique_ptr<TBitmap> shot = robot.Snapshot(control->ParentForm());
        RECT r = control->SurfaceRect();
        return RgbOf(shot->ScanLine(r.top + y)[r.left + x]);
    }

    // Puts the mouse on the desktop, away from every window.
    void MoveToDesktop() { robot.MoveTo(1020, 764); }

    int PopupCount() const
    {
        int count = 0;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i)->ClassNameIs("TPopupForm"))
                ++count;
        return count;
    }
};

}   // namespace controls_test
