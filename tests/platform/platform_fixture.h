// SPDX-License-Identifier: MIT
// A fresh message loop on a fresh headless display for every test, and a
// window procedure that records what it gets.
#pragma once

#include "platform/MessageLoop.h"
#include "platform/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct Received {
    HWND Window;
    UINT Message;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    platform::Input Input{};   // WM_INPUT
};

// What an input is, in a word: move, down, dblclk, up, wheel or leave;
// key, keyup or char.
inline std::string KindOf(const platform::Input& input)
{
    using Mouse = platform::MouseInput::Action;
    using Key = platform::KeyInput::Action;
    if (const auto* key = std::get_if<platform::KeyInput>(&input))
        return key->What == Key::Down ? "key" : key->What == Key::Up ? "keyup" : "char";
    const auto& mouse = std::get<platform::MouseInput>(input);
    switch (mouse.What) {
    case Mouse::Move: return "move";
    case Mouse::Press: return mouse.Double ? "dblclk" : "down";
    case Mouse::Release: return "up";
    case Mouse::Wheel: return "wheel";
    case Mouse::Leave: return "leave";
    }
    return "?";
}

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

    // A top-level window that records its messages and its input.
    HWND RecordingWindow(RECT rect, NativeWindowStyle style = {})
    {
        HWND hwnd = CreateTopLevelWindow(Recorder(), style, rect);
        SetWindowInputProc(hwnd, [this](HWND h, const platform::Input& input) {
            Log.push_back(Received{h, WM_INPUT, 0, 0, input});
        });
        return hwnd;
    }

    HWND ShownWindow(RECT rect, NativeWindowStyle style = {})
    {
        HWND hwnd = RecordingWindow(rect, style);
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

    // The input of the given kinds (KindOf) that `hwnd` received, in order.
    std::vector<Received> InputsOf(HWND hwnd, std::initializer_list<std::string> kinds) const
    {
        std::vector<Received> out;
        for (const Received& r : Log) {
            if (r.Window == hwnd && r.Message == WM_INPUT &&
                std::find(kinds.begin(), kinds.end(), KindOf(r.Input)) != kinds.end())
                out.push_back(r);
        }
        return out;
    }

    platform::HeadlessDisplay* Screen = nullptr;
    std::vector<Received> Log;
};
