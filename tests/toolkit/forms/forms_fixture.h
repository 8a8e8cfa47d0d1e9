// SPDX-License-Identifier: MIT
// Controls that record what reaches them, for the core toolkit tests.
#pragma once

#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/forms/Forms.h"

#include <string>
#include <vector>

using TLog = std::vector<std::string>;

// Wraps any control class so that mouse enter and leave, clicks and double-clicks are appended to
// a shared log as "enter Name", "click Name" and so on, before the base class handles them; tests
// compare the log with the order they expect.
template <class Base>
class TProbe : public Base {
public:
    // The probe does not own the log, so the log must outlive it.
    TProbe(TComponent* owner, TLog* log) : Base(owner), FLog(log) {}
    const char* ClassName() const override { return "TProbe"; }

    void WndProc(TMessage& m) override
    {
        // Only enter and leave messages whose LParam is 0 are logged.
        if (m.Msg == CM_MOUSEENTER && m.LParam == 0)
            FLog->push_back("enter " + this->Name());
        if (m.Msg == CM_MOUSELEAVE && m.LParam == 0)
            FLog->push_back("leave " + this->Name());
        Base::WndProc(m);
    }
    void Click() override
    {
        FLog->push_back("click " + this->Name());
        Base::Click();
    }
    void DblClick() override
    {
        FLog->push_back("dblclick " + this->Name());
        Base::DblClick();
    }

private:
    TLog* FLog;
};

using TGraphicProbe = TProbe<TGraphicControl>;
using TPanelProbe = TProbe<TPanel>;

// A form that records its own activation messages and the focus events of its controls.
class TRecordingForm : public TForm {
public:
    TRecordingForm(TComponent* owner, TLog* log, const std::string& name) : TForm(owner), FLog(log)
    {
        SetName(name);
        SetPosition(poDesigned);
    }
    const char* ClassName() const override { return "TRecordingForm"; }
    void WndProc(TMessage& m) override
    {
        // WA_INACTIVE logs "deactivate Name"; any other WParam logs "activate Name".
        if (m.Msg == WM_ACTIVATE)
            FLog->push_back(std::string(m.WParam == WA_INACTIVE ? "deactivate " : "activate ") + Name());
        TForm::WndProc(m);
    }
    // Meant as OnEnter and OnExit handlers; the sender must be a TComponent for the cast and Name
    // to be valid.
    void Entered(TObject* sender) { FLog->push_back("OnEnter " + static_cast<TComponent*>(sender)->Name()); }
    void Exited(TObject* sender) { FLog->push_back("OnExit " + static_cast<TComponent*>(sender)->Name()); }

private:
    TLog* FLog;
};
