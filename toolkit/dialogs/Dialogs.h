// SPDX-License-Identifier: MIT
// Message boxes: a modal dialog with the caption, the text, an icon and the
// buttons of the style flags (MB_OK, MB_OKCANCEL, MB_RETRYCANCEL, MB_YESNO,
// MB_YESNOCANCEL, MB_ABORTRETRYIGNORE; MB_DEFBUTTON2/3; MB_ICON*), returning
// the platform's result codes. Its components are named for test drivers:
// the form "MessageDialog", the text label "MessageText", and the buttons
// "OKButton", "CancelButton", "YesButton", "NoButton", "RetryButton",
// "AbortButton", "IgnoreButton". Escape and the close box answer Cancel (or
// No, or OK for a box with only OK).
#pragma once

#include "platform/WinApi.h"

#include <string>

int ShowMessageDialog(const std::string& text, const std::string& caption, UINT type);
// Makes MessageBox of the system layer show this dialog.
void InstallMessageDialog();
