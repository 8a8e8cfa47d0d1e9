// SPDX-License-Identifier: MIT
#include "toolkit/core/Resources.h"
#include "toolkit/core/Classes.h"

#include <map>

namespace {

// Filled from static initialisers of the generated resource files, so it has
// to exist before any of them runs.
std::map<std::string, std::string_view>& ResourceTable()
{
    static std::map<std::string, std::string_view> table;
    return table;
}

}   // namespace

void RegisterResource(const std::string& name, const unsigned char* data, size_t size)
{
    ResourceTable()[name] = std::string_view(reinterpret_cast<const char*>(data), size);
}

std::string_view FindResource(const std::string& name)
{
    auto& table = ResourceTable();
    auto it = table.find(name);
    if (it == table.end())
        throw EReadError("Resource '" + name + "' not found");
    return it->second;
}

bool HasResource(const std::string& name) { return ResourceTable().count(name) != 0; }
