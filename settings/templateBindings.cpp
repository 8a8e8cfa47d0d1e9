// SPDX-License-Identifier: MIT
// What the window description of the main window binds: its handlers by
// name, and the fields that receive its components once it is read.
#include "settings/template.h"

namespace Template {

// Builds the table on the first call and hands that same table back on every later call, to each
// main window's constructor, which passes it to InitFromDescription.
const TFormBindings& TMainForm::Bindings()
{
    // A function-local static, so the lambda runs only once however many main windows are made.
    static const TFormBindings bindings = [] {
        using F = TMainForm;
        TFormBindings b;
        // Each string is the handler name the window description uses; the template argument is
        // the member function that name runs.
        b.Handler<&F::Exit2Click>("Exit2Click");
        b.Handler<&F::FormCreate>("FormCreate");
        b.Handler<&F::Howtousethisprogram1Click>("Howtousethisprogram1Click");
        b.Handler<&F::TechnicalSupport1Click>("TechnicalSupport1Click");
        b.Handler<&F::DisplayClick>("DisplayClick");
        // These panel handlers are defined in templatePanels.cpp; BaseJumperClick is also attached
        // in code to the jumpers that BasePanelEnter makes.
        b.Handler<&F::BasePanelEnter>("BasePanelEnter");
        b.Handler<&F::BaseJumperClick>("BaseJumperClick");
        b.Handler<&F::BaseEditKeyPress>("BaseEditKeyPress");
        b.Handler<&F::BaseEditChange>("BaseEditChange");
        b.Handler<&F::IRQPanelEnter>("IRQPanelEnter");
        b.Handler<&F::IRQJumperClick>("IRQJumperClick");
        b.Handler<&F::IRQBoxChange>("IRQBoxChange");
        b.Handler<&F::FilterPanelEnter>("FilterPanelEnter");
        b.Handler<&F::FilterCheckClick>("FilterCheckClick");
        b.Handler<&F::TwoJumperClick>("TwoJumperClick");
        // Each string is a component name in the description; the field receives that component's
        // pointer once the description is read.
        b.Field("MainMenu1", &F::MainMenu1);
        b.Field("File1", &F::File1);
        b.Field("Help1", &F::Help1);
        b.Field("Howtousethisprogram1", &F::Howtousethisprogram1);
        b.Field("Exit2", &F::Exit2);
        b.Field("TechnicalSupport1", &F::TechnicalSupport1);
        b.Field("BoardImage1", &F::BoardImage1);
        b.Field("FilterPanel", &F::FilterPanel);
        b.Field("FilterHighlight", &F::FilterHighlight);
        // FormCreate and the Help and Display menu handlers call through SetSup without checking
        // it for null.
        b.Field("SetSup", &F::SetSup);
        b.Field("BasePanel", &F::BasePanel);
        // BaseEdit is read and written by the base-address handlers, and BasePanel parents the
        // jumpers and labels that BasePanelEnter makes.
        b.Field("BaseEdit", &F::BaseEdit);
        b.Field("IRQPanel", &F::IRQPanel);
        b.Field("Label32", &F::Label32);
        b.Field("Label33", &F::Label33);
        b.Field("Label34", &F::Label34);
        b.Field("Label35", &F::Label35);
        b.Field("Label36", &F::Label36);
        b.Field("Label37", &F::Label37);
        b.Field("Label1", &F::Label1);
        b.Field("Label2", &F::Label2);
        b.Field("Label3", &F::Label3);
        b.Field("Label4", &F::Label4);
        b.Field("Label5", &F::Label5);
        // IRQPanelEnter selects the first item of IRQBox, which IRQJumperClick also selects when a
        // click opens a jumper, so that item stands for no level.
        b.Field("IRQBox", &F::IRQBox);
        b.Field("BaseHighlight", &F::BaseHighlight);
        b.Field("IRQHighlight", &F::IRQHighlight);
        b.Field("FilterCheck0", &F::FilterCheck0);
        b.Field("FilterCheck1", &F::FilterCheck1);
        b.Field("FilterCheck3", &F::FilterCheck3);
        b.Field("FilterCheck2", &F::FilterCheck2);
        b.Field("FilterCheck4", &F::FilterCheck4);
        b.Field("FilterCheck5", &F::FilterCheck5);
        b.Field("FilterCheck7", &F::FilterCheck7);
        b.Field("FilterCheck6", &F::FilterCheck6);
        b.Field("Label6", &F::Label6);
        b.Field("Label13", &F::Label13);
        // FilterPanelEnter copies FJ0 to FJ15 and FilterCheck0 to FilterCheck15 into its tables by
        // number and tags each without a null check, so all thirty-two must be bound.
        b.Field("FJ7", &F::FJ7);
        b.Field("FJ6", &F::FJ6);
        b.Field("FJ4", &F::FJ4);
        b.Field("FJ5", &F::FJ5);
        b.Field("FJ0", &F::FJ0);
        b.Field("FJ1", &F::FJ1);
        b.Field("FJ2", &F::FJ2);
        b.Field("FJ3", &F::FJ3);
        // IRQPanelEnter lists IRQ0 to IRQ10 in level order and tags each with its index plus one,
        // the IRQBox item it stands for.
        b.Field("IRQ0", &F::IRQ0);
        b.Field("IRQ1", &F::IRQ1);
        b.Field("IRQ2", &F::IRQ2);
        b.Field("IRQ5", &F::IRQ5);
        b.Field("IRQ4", &F::IRQ4);
        b.Field("IRQ3", &F::IRQ3);
        b.Field("IRQ10", &F::IRQ10);
        b.Field("IRQ9", &F::IRQ9);
        b.Field("IRQ8", &F::IRQ8);
        b.Field("IRQ7", &F::IRQ7);
        b.Field("IRQ6", &F::IRQ6);
        b.Field("UpgradePanel", &F::UpgradePanel);
        b.Field("Label7", &F::Label7);
        b.Field("UpgradeHighlight0", &F::UpgradeHighlight0);
        b.Field("UpgradeHighlight1", &F::UpgradeHighlight1);
        b.Field("FJ8", &F::FJ8);
        b.Field("FJ15", &F::FJ15);
        b.Field("FJ14", &F::FJ14);
        b.Field("FJ13", &F::FJ13);
        b.Field("FJ12", &F::FJ12);
        b.Field("FJ11", &F::FJ11);
        b.Field("FJ10", &F::FJ10);
        b.Field("FJ9", &F::FJ9);
        b.Field("Label9", &F::Label9);
        b.Field("FilterCheck8", &F::FilterCheck8);
        b.Field("FilterCheck9", &F::FilterCheck9);
        b.Field("FilterCheck11", &F::FilterCheck11);
        b.Field("FilterCheck10", &F::FilterCheck10);
        b.Field("FilterCheck12", &F::FilterCheck12);
        b.Field("FilterCheck13", &F::FilterCheck13);
        b.Field("FilterCheck15", &F::FilterCheck15);
        b.Field("FilterCheck14", &F::FilterCheck14);
        b.Field("Label8", &F::Label8);
        // The Field calls follow the order of the header's declarations, not the numbers in the
        // names.
        b.Field("Label10", &F::Label10);
        return b;
    }();
    return bindings;
}

}   // namespace Template
