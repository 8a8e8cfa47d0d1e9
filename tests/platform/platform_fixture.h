// A fresh message loop on a fresh headless display for every test, and a
// window procedure that records what it gets.
#pragma once

#include "platform/MessageLoop.h"
#include "platform/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

struct Received {
    HWND Window;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
};

class PlatformTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetMessageLoop();
        auto display = std::make_unique<platform::HeadlessDisplay>();
        Screen = display.get();
        platform::SetDisplay(std::move(display));
    }

    void TearDown() override
    {
        platform::ResetMessageLoop();
        platform::SetDisplay(nullptr);
    }

    WNDPROC Recorder()
    {
        return [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            Log.push_back(Received{hwnd, msg, wParam, lParam});
            return 0;
        };
    }

    HWND MessageWindow() { return CreateMessageWindow(Recorder()); }

    HWND ShownWindow(RECT rect, NativeWindowStyle style = {})
    {
        HWND hwnd = CreateTopLevelWindow(Recorder(), style, rect);
        ShowNativeWindow(hwnd, true);
        return hwnd;
    }

    platform::WindowId Native(HWND hwnd) const { return platform::NativeWindowOf(hwnd); }

    // Takes and dispatches everything that is pending now.
    std::vector<MSG> Pump()
    {
        std::vector<MSG> taken;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(msg);
            DispatchMessage(&msg);
        }
        return taken;
    }

    // The messages of the given kinds that `hwnd` received, in order.
    std::vector<Received> Of(HWND hwnd, std::initializer_list<UINT> kinds) const
    {
        std::vector<Received> out;
        for (const Received& r : Log) {
            if (r.Window == hwnd && std::find(kinds.begin(), kinds.end(), r.Message) != kinds.end())
                out.push_back(r);
        }
        return out;
    }

    platform::HeadlessDisplay* Screen = nullptr;
    std::vector<Received> Log;
};
