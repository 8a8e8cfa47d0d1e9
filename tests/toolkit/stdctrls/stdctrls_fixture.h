// SPDX-License-Identifier: MIT
// A form to put standard controls on, and a recorder of their events, for
// the standard control tests.
#pragma once

#include "testing/Robot.h"
#include "testing/TestForms.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

namespace stdctrls_test {

// Records events as "OnChange Edit1" and so on; a key-press rule may replace or swallow characters.
class TRecorder : public TObject {
public:
    std::vector<std::string> Log;
    std::function<void(char&)> KeyRule;

    void Changed(TObject* sender) { Log.push_back("OnChange " + NameOf(sender)); }
    void Clicked(TObject* sender) { Log.push_back("OnClick " + NameOf(sender)); }
    void KeyPressed(TObject* sender, char& key)
    {
        Log.push_back(std::string("OnKeyPress ") + key);
        if (KeyRule)
            KeyRule(key);
    }
    int Count(const std::string& entry) const
    {
        int n = 0;
        for (const std::string& e : Log)
            n += e == entry;
        return n;
    }

private:
    static std::string NameOf(TObject* sender) { return static_cast<TComponent*>(sender)->Name(); }
};

// A shown form at the top-left corner of the screen with controls placed on it by name.
struct TFormFixture {
    TRobot Robot;
    TForm* Form;
    TRecorder Events;

    explicit TFormFixture(int clientWidth = 400, int clientHeight = 300)
    {
        Form = MakeForm("TestForm", 0, 0, clientWidth, clientHeight);
        Form->SetClientWidth(clientWidth);
        Form->SetClientHeight(clientHeight);
    }

    template <class T>
    T* Place(const std::string& name, int left, int top, TWinControl* parent = nullptr)
    {
        return ::Place<T>(Form, name, left, top, parent);
    }

    void Show()
    {
        Form->Show();
        Robot.RunUntilIdle();
    }
};

}   // namespace stdctrls_test
