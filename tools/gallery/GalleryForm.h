// SPDX-License-Identifier: MIT
// The gallery's window: one of every standard control, a main menu, and
// handlers that show the message boxes.
#pragma once

#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/forms/Menus.h"
#include "toolkit/stdctrls/StdCtrls.h"

class TGalleryForm : public TForm {
public:
    explicit TGalleryForm(TComponent* owner);
    static constexpr const char* StaticClassName = "TGalleryForm";
    const char* ClassName() const override { return StaticClassName; }

    TMemo* NotesMemo = nullptr;
    TRichEdit* RichText = nullptr;
    TStatusBar* StatusBar = nullptr;
    TMenuItem* WordWrapItem = nullptr;
    TEdit* NameEdit = nullptr;

    void FormCreate(TObject* Sender);
    void ExitItemClick(TObject* Sender);
    void WordWrapItemClick(TObject* Sender);
    void AboutItemClick(TObject* Sender);
    void MessageButtonClick(TObject* Sender);
    void OKButtonClick(TObject* Sender);
    void CancelButtonClick(TObject* Sender);
};

extern TGalleryForm* GalleryForm;
