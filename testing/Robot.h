// SPDX-License-Identifier: MIT
// The test robot: starts the toolkit on a headless display and acts on it as
// a user would, finding controls by component name.
#pragma once

#include "platform/headless/HeadlessDisplay.h"
#include "toolkit/forms/Forms.h"

#include <memory>
#include <string>

class TRobot {
public:
    explicit TRobot(int screenWidth = 1024, int screenHeight = 768);
    ~TRobot();
    TRobot(const TRobot&) = delete;
    TRobot& operator=(const TRobot&) = delete;

    platform::HeadlessDisplay& Display() { return *FDisplay; }

    // A component owned (directly or deeper) by any form or by the
    // application, by name, letter case ignored; nullptr when there is none.
    TComponent* FindComponent(const std::string& name) const;
    // Like FindComponent, but a test failure when missing or of another class.
    template <class T = TControl>
    T* Find(const std::string& name) const
    {
        TComponent* c = FindComponent(name);
        T* typed = dynamic_cast<T*>(c);
        if (!typed)
            Fail("no component named " + name + " of the expected class");
        return typed;
    }

    // Screen position of a point in a control's client area (default: its centre).
    POINT ScreenPointOf(TControl* control) const;
    POINT ScreenPointOf(TControl* control, int x, int y) const;

    void MoveTo(int x, int y);
    void MoveTo(POINT p) { MoveTo(p.x, p.y); }
    void MoveOver(TControl* control) { MoveTo(ScreenPointOf(control)); }
    void MoveOver(const std::string& name) { MoveOver(Find(name)); }
    void Press(int button = 1);
    void Release(int button = 1);
    void Click(int button = 1);   // at the cursor
    void Click(TControl* control) { MoveOver(control), Click(); }
    void Click(const std::string& name) { Click(Find(name)); }
    void DoubleClick(TControl* control);
    // Notches of the wheel at the cursor, positive away from the user.
    void Wheel(int steps);

    // Typing: printable characters as text; \b, \r, \t and \x1b as their keys.
    void Type(const std::string& text);
    // One key press and release, with Shift, Ctrl or Alt held.
    void Key(WORD virtualKey, TShiftState modifiers = {});
    void Paste(const std::string& text);

    // Runs the loop until nothing is left to do (idle handling included).
    void RunUntilIdle();
    // Moves the virtual clock on, stopping at each timer that falls due.
    void AdvanceClock(unsigned ms);

    // The form's last presented picture, frame included, in the coordinates
    // of its surface (a control's SurfaceRect).
    std::unique_ptr<TBitmap> Snapshot(TCustomForm* form);
    bool SavePng(TCustomForm* form, const std::string& path);

private:
    [[noreturn]] static void Fail(const std::string& message);
    platform::HeadlessDisplay* FDisplay = nullptr;
};
