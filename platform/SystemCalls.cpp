// SPDX-License-Identifier: MIT
// Cursor, keyboard state, screen metrics, clipboard and message boxes.
#include "platform/CodePage1252.h"
#include "platform/LoopState.h"

using namespace platform;

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    if (!HasDisplay()) {
        *point = POINT{};
        return FALSE;
    }
    *point = CurrentDisplay().CursorPos();
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    if (!rect)
        return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

SHORT GetKeyState(int virtualKey)
{
    if (!HasDisplay() || !CurrentDisplay().KeyDown(virtualKey))
        return 0;
    return static_cast<SHORT>(0x8000);
}

int GetSystemMetrics(int index)
{
    if (!HasDisplay())
        return 0;
    RECT screen = CurrentDisplay().ScreenRect();
    switch (index) {
    case SM_CXSCREEN: return screen.right - screen.left;
    case SM_CYSCREEN: return screen.bottom - screen.top;
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT param, void* out, UINT winIni)
{
    if (action != SPI_GETWORKAREA || !out || !HasDisplay())
        return FALSE;
    *static_cast<RECT*>(out) = CurrentDisplay().WorkArea();
    return TRUE;
}

// The programs' strings are code page 1252; the display's clipboard holds UTF-8.
std::string GetClipboardText()
{
    if (!HasDisplay())
        return {};
    return Utf8ToCodePage1252(CurrentDisplay().ClipboardText());
}

void SetClipboardText(const std::string& text)
{
    if (HasDisplay())
        CurrentDisplay().SetClipboardText(CodePage1252ToUtf8(text));
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Loop().BoxHandler = std::move(handler); }

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // A copy, so that a handler that installs another one while it runs stays alive.
    MessageBoxHandler handler = Loop().BoxHandler;
    if (!handler)
        return IDCANCEL;
    return handler(owner, text ? text : "", caption ? caption : "", type);
}
