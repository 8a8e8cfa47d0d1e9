// SPDX-License-Identifier: MIT
// The photograph of the card: a picture control that can hold child controls
// (the highlight circles), centres itself in its window at every paint and
// remembers where it stood at the first one.
#pragma once

#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/graphics/Imaging.h"

#include <memory>

class TBoardHighlight;
class TMainMenu;

// Sent to the board image to open its First highlight as a user would.
constexpr UINT WM_SHOWFIRST = 0x04A2;

class TBoardImage : public TCustomPanel {
public:
    explicit TBoardImage(TComponent* owner);
    static constexpr const char* StaticClassName = "TBoardImage";
    const char* ClassName() const override { return StaticClassName; }

    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture* value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool Scale() const { return FScale; }
    void SetScale(bool value);
    bool CenterOnForm() const { return FCenterOnForm; }
    void SetCenterOnForm(bool value) { FCenterOnForm = value; }
    TMainMenu* Menu() const;
    void SetMenu(TMainMenu* value);
    TBoardHighlight* First() const;
    void SetFirst(TBoardHighlight* value);

    // Where the image stood at its first paint, before any centring.
    int SavedLeft() const { return FSavedLeft; }
    int SavedTop() const { return FSavedTop; }
    bool PositionSaved() const { return FPositionSaved; }
    // What every paint does first: save the position the first time, then
    // centre the image in its parent; true when it moved. A popup placed
    // before the first paint calls it, so that it never reads a position not
    // yet saved.
    bool TakePlace();
    double AspectRatio() const { return FAspectRatio; }

    // The rectangle Paint draws the picture into.
    RECT DestRect() const;
    // The picture's palette; 0 when it holds no graphic (or a true-colour one).
    uintptr_t GetPalette() const;

    bool CanAutoSize(int& newWidth, int& newHeight) override;
    void WndProc(TMessage& message) override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* sender);
    bool UpdatePalette();
    void PaintBackgroundAtNewPlace();
    void DrawPicture();
    void WMShowFirst(TMessage& message);

    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FDrawing = false;
    double FAspectRatio = 1.0;
    bool FScale = true;
    TComponentRef<TMainMenu> FMenu;
    bool FCenterOnForm = true;
    bool FPositionSaved = false;
    TComponentRef<TBoardHighlight> FFirst;
    int FSavedLeft = 0;
    int FSavedTop = 0;
};
