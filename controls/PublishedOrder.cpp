// SPDX-License-Identifier: MIT
#include "controls/PublishedOrder.h"

void PublishInOrder(TPropertyTable& table, const TPropertyTable& own, std::initializer_list<const char*> names)
{
    TPropertyTable arranged;
    // For the same name, `own` wins over the inherited entry. The result follows the order of
    // `names`.
    for (const char* name : names) {
        const TPropInfo* info = own.Find(name);
        if (!info)
            info = table.Find(name);
        if (!info)
            throw EComponentError(std::string("Cannot publish property '") + name + "': nothing declares it");
        arranged.Add(*info);
    }
    // Replaces the whole table, so any entry left out of `names` is dropped.
    table = arranged;
}
