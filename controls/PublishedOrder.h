// SPDX-License-Identifier: MIT
// How the set-up controls lay out what they publish: each class names its
// published properties in the order a description lists them, taking its own
// entries first and the inherited ones by name.
#pragma once

#include "toolkit/core/Properties.h"

#include <initializer_list>

// Replaces `table` (the inherited set) by the entries named, in that order:
// each from `own` when it declares one, else the inherited entry. A name found
// in neither raises EComponentError.
void PublishInOrder(TPropertyTable& table, const TPropertyTable& own, std::initializer_list<const char*> names);
