// SPDX-License-Identifier: MIT
// Dynamic libraries by bare file name. "X.dll" stands for libX.so. The
// program's own folder is searched first, then the system's library path;
// the working directory never is, even when the library path names it.
#include "platform/WinApi.h"

#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string SharedObjectName(const std::string& fileName)
{
    constexpr size_t extension = 4;   // ".dll"
    if (fileName.size() > extension && strcasecmp(fileName.c_str() + fileName.size() - extension, ".dll") == 0)
        return "lib" + fileName.substr(0, fileName.size() - extension) + ".so";
    return fileName;
}

std::string ProgramFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

bool IsFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

HMODULE OpenFile(const std::string& path)
{
    return IsFile(path) ? dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
}

// The folders the dynamic loader would search for the program, in its order:
// LD_LIBRARY_PATH, the program's run path, the system folders. An empty entry
// of LD_LIBRARY_PATH comes back as ".".
std::vector<std::string> LoaderSearchPath()
{
    std::vector<std::string> folders;
    void* program = dlopen(nullptr, RTLD_NOW);
    if (!program)
        return folders;
    Dl_serinfo size{};
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
        if (dlinfo(program, RTLD_DI_SERINFOSIZE, info) == 0 && dlinfo(program, RTLD_DI_SERINFO, info) == 0)
            for (unsigned i = 0; i < info->dls_cnt; ++i)
                folders.emplace_back(info->dls_serpath[i].dls_name);
    }
    dlclose(program);
    return folders;
}

HMODULE OpenFromLibraryPath(const std::string& name)
{
    const std::vector<std::string> folders = LoaderSearchPath();
    bool relative = false;
    for (const std::string& folder : folders)
        relative = relative || folder.empty() || folder[0] != '/';
    // With only absolute folders the loader's own search (which adds its
    // cache of system libraries) cannot reach the working directory.
    if (!relative)
        return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    for (const std::string& folder : folders)
        if (!folder.empty() && folder[0] == '/')
            if (HMODULE module = OpenFile(folder + "/" + name))
                return module;
    return nullptr;
}

}   // namespace

HMODULE LoadLibraryA(const char* fileName)
{
    if (!fileName || !fileName[0] || std::strchr(fileName, '/'))
        return nullptr;
    const std::string name = SharedObjectName(fileName);

    const std::string folder = ProgramFolder();
    if (!folder.empty())
        if (HMODULE module = OpenFile(folder + "/" + name))
            return module;
    return OpenFromLibraryPath(name);
}

FARPROC GetProcAddress(HMODULE module, const char* procName)
{
    if (!module || !procName)
        return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, procName));
}
