// SPDX-License-Identifier: MIT
// What the standard controls' property tables have in common.
#pragma once

#include "toolkit/core/Properties.h"

#include <string>
#include <vector>

// Events of resizable containers that the plain controls do not publish.
inline void HideResizeEvents(TPropertyTable& t) { t.Hide("OnCanResize").Hide("OnConstrainedResize").Hide("OnResize"); }

inline const std::vector<std::string> AlignmentNames{"taLeftJustify", "taRightJustify", "taCenter"};
