// SPDX-License-Identifier: MIT
// The system calls the programs are written against: window handles, a message
// queue, timers, the cursor, block copies between drawing surfaces, message
// boxes and dynamic libraries. Shaped like the classic desktop API so that the
// code above reads the way its authors think, backed by the current Display.
#pragma once

#include "platform/Input.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    platform::Input input;   // WM_INPUT: the pointer or key input
};

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// Where a window takes its pointer and keyboard input, typed.
using INPUTPROC = std::function<void(HWND, const platform::Input&)>;

// A drawing surface: 32-bit pixels (bytes blue, green, red, fourth), with the
// origin and clip of whoever draws on it. Canvases hand these out as handles.
struct DeviceContext {
    uint32_t* Bits = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Stride = 0;   // in pixels
    POINT Origin;         // surface position of the drawer's (0, 0)
    RECT Clip;            // in surface coordinates, right and bottom exclusive
};
using HDC = DeviceContext*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_INPUT = 0x00FF;   // pointer or key input, typed in MSG::input
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;

// How a window was sized, in WM_SIZE's WParam.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// The parts of a window that WM_NCHITTEST names.
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTMENU = 5;
constexpr int HTMINBUTTON = 8;
constexpr int HTMAXBUTTON = 9;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;
constexpr int HTBORDER = 18;
constexpr int HTCLOSE = 20;

// Pointer shapes.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;

// Activation states carried in WM_ACTIVATE's WParam.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// What is held when pointer and key input happens (platform::ModAlt for Alt).
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// Virtual keys.
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F4 = 0x73;
constexpr WORD VK_F10 = 0x79;

// Message box styles and results.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Raster operation of BitBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;

// PeekMessage flags.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// System metrics and parameters.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr UINT SPI_SETWORKAREA = 0x002F;
constexpr UINT SPI_GETWORKAREA = 0x0030;

inline WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline LPARAM MAKELPARAM(int lo, int hi)
{
    return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(lo))) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(hi)) << 16));
}
// Signed coordinates packed in an LParam (WM_MOVE, WM_NCHITTEST).
inline int GET_X_LPARAM(LPARAM l) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(l))); }
inline int GET_Y_LPARAM(LPARAM l) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(l))); }

// Windows. A top-level window is one the display shows, frame and all (its
// owner draws the frame); a message-only window is hidden and only receives
// messages (timers, posted messages). Rectangles of top-level windows are in
// screen coordinates.
struct NativeWindowStyle {
    bool TopMost = false;      // stays above ordinary windows
    bool ToolWindow = false;   // a utility window (no task bar entry)
    bool Popup = false;        // a drop-down: never activated by showing, never managed
    bool Resizable = true;
    bool Maximized = false;   // the window manager is told that the window fills the work area
    int MinWidth = 0;
    int MinHeight = 0;
    bool operator==(const NativeWindowStyle&) const = default;
};

HWND CreateMessageWindow(WNDPROC proc);
HWND CreateTopLevelWindow(WNDPROC proc, const NativeWindowStyle& style, const RECT& screenRect);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
void SetWindowProc(HWND hwnd, WNDPROC proc);
// A top-level window's pointer and keyboard input comes from the queue as
// WM_INPUT and goes here, decoded once from the display's events; a window
// without an input procedure takes none.
void SetWindowInputProc(HWND hwnd, INPUTPROC proc);

// Top-level window operations.
void ShowNativeWindow(HWND hwnd, bool visible);
void RaiseNativeWindow(HWND hwnd);
void SetNativeWindowBounds(HWND hwnd, const RECT& screenRect);
void SetNativeWindowTitle(HWND hwnd, const std::string& title);
void SetNativeWindowStyle(HWND hwnd, const NativeWindowStyle& style);
void SetNativeWindowIcon(HWND hwnd, const uint32_t* pixels, int width, int height);
// A secondary window belongs to its owner: the window manager keeps it above
// the owner and leaves it out of the task bar. nullptr makes it independent.
void SetNativeWindowOwner(HWND hwnd, HWND owner);
void MinimizeNativeWindow(HWND hwnd);
// Asks the display to make this window the active one (input focus).
void ActivateNativeWindow(HWND hwnd);
// Presents the window's whole picture.
void PresentNativeWindow(HWND hwnd, const uint32_t* pixels, int width, int height, int stride);
// The pointer's shape while it is over one of our windows (IDC_ARROW, IDC_SIZEWE, ...).
void SetCursorShape(int cursorId);

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Marks a window as needing WM_PAINT; it is delivered once the queue holds
// nothing else (before timers), as often as it is marked.
void InvalidateWindow(HWND hwnd);

// Takes the next message: posted messages and display input first in arrival
// order, then WM_PAINT for marked windows, then due timers.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// WM_INPUT goes to the window's input procedure, any other message to its window procedure.
LRESULT DispatchMessage(const MSG* msg);
// Blocks until a message may be available (returns at once on the headless display).
BOOL WaitMessage();

// Timers run on the display's clock; 0 means the system refused the timer.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, void* unused = nullptr);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
DWORD GetTickCount();

BOOL GetCursorPos(POINT* point);
BOOL PtInRect(const RECT* rect, POINT point);
SHORT GetKeyState(int virtualKey);   // high bit set while the key is down

int GetSystemMetrics(int index);
BOOL SystemParametersInfo(UINT action, UINT param, void* out, UINT winIni);

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);

std::string GetClipboardText();
void SetClipboardText(const std::string& text);

// The toolkit supplies the dialog; until it does, MessageBox answers IDCANCEL.
using MessageBoxHandler =
    std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT type)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// "X.dll" maps to libX.so, searched in the program's own folder and then the
// system library path, never the working directory.
HMODULE LoadLibraryA(const char* fileName);
FARPROC GetProcAddress(HMODULE module, const char* procName);
