// SPDX-License-Identifier: MIT
// Building, placing and closing a highlight's popup window.
#include "controls/BoardHighlight.h"
#include "controls/BoardImage.h"
#include "controls/PopupForm.h"
#include "controls/RadioPanel.h"

#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>

namespace {

// Floors applied to the popup's size, which then become its minimum constraints, so a user cannot
// shrink it below its built size.
constexpr int MinPopupWidth = 194;
constexpr int MinPopupHeight = 122;
// Fixed popup size used when the highlight has no radio panel, before the floors above.
constexpr int PanelessWidth = 194;
constexpr int PanelessHeight = 141;
constexpr int DefaultMemoHeight = 58;
// Under the panel: 1 pixel, the memo, 6 pixels, the buttons (25), the status bar (19).
constexpr int StackBelowMemo = 51;
// Every button has this size. Done sits 64 pixels (58 + 6) from the right edge and the buttons
// stand 44 pixels (25 + 19) above the client bottom.
constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;
constexpr int StatusHeight = 19;
// Without a radio panel the popup stands this far below the circle's parent.
constexpr int PanelessDrop = 38;

// Creates a button with the popup as both owner and parent, at the fixed button size, wired to
// `onClick`.
TButton* AddButton(TPopupForm* popup, const char* name, const char* caption, int left, int top, TAnchors anchors,
                   TNotifyEvent onClick)
{
    auto* button = new TButton(popup);
    button->SetName(name);
    button->SetParent(popup);
    button->SetBounds(left, top, ButtonWidth, ButtonHeight);
    button->SetAnchors(anchors);
    button->SetCaption(caption);
    button->OnClick = onClick;
    return button;
}

// Keeps [start, start + size) on a screen side of `screen` pixels.
int KeepOnScreen(int start, int size, int screen)
{
    // Example: start -10 gives 0; start 1800 with size 194 on a 1920 screen gives 1920 - 194 =
    // 1726.
    if (start < 0)
        return 0;
    if (start + size > screen)
        return screen - size;
    return start;
}

}   // namespace

// The popup is built once; later calls only show it again.
void TBoardHighlight::ShowPopup()
{
    if (FPopup) {
        // The pinned state is cleared only when a hidden popup reopens; a popup that is still
        // visible keeps it.
        if (!FPopup->Visible())
            FPinned = false;
        FPopup->Show();
        return;
    }
    // A twin that owns a popup of this caption and type shows it when its turn comes.
    if (Screen)
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TCustomForm* form = Screen->Forms(i);
            // The Tag compared here is the one set on each popup built below, so this finds popups
            // that any highlight with the same caption and type has built.
            if (form->Caption() == FPopupCaption && form->Tag() == static_cast<intptr_t>(FHighlightType))
                return;
        }

    auto* popup = new TPopupForm(this);
    FPopup = popup;
    popup->SetHighlight(this);
    popup->SetAutoScroll(false);
    popup->SetBorderStyle(bsSizeToolWin);
    popup->SetFormStyle(fsStayOnTop);
    FPinned = false;

    TRadioPanel* panel = FRadioPanel;
    // Without a panel, the memo keeps the default height of 58.
    int memoHeight = DefaultMemoHeight, panelLeft = 0, panelTop = 0;
    if (panel) {
        memoHeight = panel->MemoHeight();
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        // The panel's designed place on the main window is read before the panel moves to the
        // popup's origin; it is needed for placing the popup below.
        panelLeft = panel->Left();
        panelTop = panel->Top();
        panel->SetBounds(0, 0, panel->Width(), panel->Height());
        panel->SetVisible(true);
        popup->SetClientWidth(panel->Width());
        // Example: a 194 x 100 panel with a 58-pixel memo gives a 194 x 209 client.
        popup->SetClientHeight(panel->Height() + memoHeight + StackBelowMemo);
        panel->SetParent(popup);
        // The final anchors are set before SetInPopup. After that, RadioPanel::SetFinalAnchors
        // applies any new value at once.
        panel->SetAnchors(panel->FinalAnchors());
        panel->SetInPopup();
    } else {
        popup->SetBounds(popup->Left(), popup->Top(), PanelessWidth, PanelessHeight);
    }
    popup->SetCaption(FPopupCaption);
    // Example: a 150-pixel-wide panel gives a 194-pixel-wide popup.
    popup->SetBounds(popup->Left(), popup->Top(), std::max(MinPopupWidth, popup->Width()),
                     std::max(MinPopupHeight, popup->Height()));
    popup->Constraints()->SetMinWidth(popup->Width());
    popup->Constraints()->SetMinHeight(popup->Height());
    // Records the type for the twin search above.
    popup->SetTag(FHighlightType);
    popup->SetPosition(poDesigned);

    // With a panel, the popup stands where the panel was designed on the main
    // window, moved as far as the board image's centring has moved the photograph.
    TWinControl* parent = Parent();
    int dx = 0, dy = 0;
    // TakePlace saves the image's position on its first call, so the saved values exist even
    // before the first paint.
    if (auto* image = AsExactly<TBoardImage>(parent)) {
        if (!image->PositionSaved())
            image->TakePlace();
        // Example: image saved at left 20 and now centred at 120, panel designed at 300: dx = 20 -
        // 300 = -280, so the popup's left is 120 + 280 = 400, the panel's place moved by the same
        // 100.
        dx = image->SavedLeft() - panelLeft;
        dy = image->SavedTop() - panelTop;
    }
    if (!panel) {
        dx = 0;
        // Without a panel, any offset from the image is dropped. Example: a parent at top 50 that
        // is 30 high gives a popup top of 50 + 30 + 38 = 118.
        dy = -((parent ? parent->Height() : 0) + PanelessDrop);
    }
    popup->SetBounds((parent ? parent->Left() : 0) - dx, (parent ? parent->Top() : 0) - dy, popup->Width(),
                     popup->Height());
    popup->OnClose = TCloseEvent::Of<&TBoardHighlight::PopupClosed>(this);

    // The client size is read after the final bounds, so every child below is laid out against it.
    int clientWidth = popup->ClientWidth(), clientHeight = popup->ClientHeight();
    auto* status = new TStatusBar(popup);
    status->SetName("PopupStatus");
    status->SetParent(popup);
    status->SetAlign(alNone);
    // The status bar has no alignment; it is placed explicitly along the bottom, and its anchors
    // keep it there when the popup is resized.
    status->SetBounds(0, clientHeight - StatusHeight, clientWidth, StatusHeight);
    status->SetAnchors(TAnchors{akLeft, akRight, akBottom});
    TStatusPanel* statusPanel = status->Panels()->Add();
    statusPanel->SetBevel(pbNone);
    statusPanel->SetText("");
    popup->SetPopupStatus(status);

    // 44 = 25 for the buttons + 19 for the status bar, so the buttons sit directly on the status
    // bar.
    int buttonTop = clientHeight - 44;
    AddButton(popup, "PreviousButton", "Previous", 6, buttonTop, TAnchors{akLeft, akBottom},
              TNotifyEvent::Of<&TBoardHighlight::PreviousButtonClick>(this));
    // Next is centred and anchored to the bottom only, with neither side anchored.
    AddButton(popup, "NextButton", "Next", (clientWidth - ButtonWidth) / 2, buttonTop, TAnchors{akBottom},
              TNotifyEvent::Of<&TBoardHighlight::NextButtonClick>(this));
    TButton* done = AddButton(popup, "DoneButton", "Done", clientWidth - 64, buttonTop, TAnchors{akRight, akBottom},
                              TNotifyEvent::Of<&TBoardHighlight::DoneButtonClick>(this));

    auto* memo = new TMemo(popup);
    memo->SetName("StatusMemo");
    memo->SetParent(popup);
    // Example: with a 209 client, buttonTop is 165 and the memo top is 165 - 6 - 58 = 101, which
    // is the panel's 100 plus the 1-pixel gap.
    memo->SetBounds(6, done->Top() - 6 - memoHeight, clientWidth - 12, memoHeight);
    memo->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->SetText("");
    if (panel) {
        // The memo gets a copy of the panel's lines, and the panel is given the memo.
        memo->Lines()->Assign(panel->Lines());
        panel->SetStatusMemo(memo);
    }

    int screenWidth = Screen ? Screen->Width() : 0, screenHeight = Screen ? Screen->Height() : 0;
    // Clamps the popup onto the screen in each direction with KeepOnScreen.
    popup->SetBounds(KeepOnScreen(popup->Left(), popup->Width(), screenWidth),
                     KeepOnScreen(popup->Top(), popup->Height(), screenHeight), popup->Width(), popup->Height());

    popup->Show();
    // The panel takes the focus when there is one; otherwise Done does.
    if (panel)
        panel->SetFocus();
    else
        done->SetFocus();
}

void TBoardHighlight::PopupClosed(TObject* sender, TCloseAction& action)
{
    // Undoes the open state: the menu check is cleared, close-on-leave is turned off, and this
    // highlight and each of its twins are unlit.
    SetMenuCheck(false);
    if (FPopup)
        FPopup->SetCloseOnLeave(false);
    Unlight();
    for (TBoardHighlight* twin : Twins())
        twin->Unlight();
}
