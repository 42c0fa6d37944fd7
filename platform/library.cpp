/*
 * Owns a dlopen handle for the life of a SharedLibrary object: both convenience openers build a
 * path and go through Open, and the destructor closes the handle.
 */
#include "platform/library.h"

#include <dlfcn.h>

#include "platform/paths.h"

namespace lumetra {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& path,
                                                   std::string* error) {
    // RTLD_NOW makes a symbol the library needs and cannot find fail here, not at its first call;
    // RTLD_LOCAL keeps the library's symbols out of those that later libraries bind to.
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        if (error) {
            const char* e = ::dlerror();
            *error = e ? e : "cannot load " + path.string();
        }
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(h));
}

std::unique_ptr<SharedLibrary> SharedLibrary::OpenBesideProgram(const std::string& fileName,
                                                                std::string* error) {
    // Always a full path: the loader's own search (LD_LIBRARY_PATH, system folders) is not used.
    return Open(paths::ProgramFolder() / fileName, error);
}

std::unique_ptr<SharedLibrary> SharedLibrary::OpenBesideModule(const void* anchor,
                                                               const std::string& fileName,
                                                               std::string* error) {
    return Open(ModuleFolder(anchor) / fileName, error);
}

SharedLibrary::~SharedLibrary() {
    // Addresses got from Resolve must not be used after this.
    if (handle_) ::dlclose(handle_);
}

void* SharedLibrary::Resolve(const char* name) const { return ::dlsym(handle_, name); }

std::filesystem::path ModuleFolder(const void* anchor) {
    Dl_info info{};
    if (::dladdr(anchor, &info) && info.dli_fname && info.dli_fname[0]) {
        std::error_code ec;
        // Links are followed, so a library reached through a link finds its neighbours in the real
        // folder.
        auto p = std::filesystem::canonical(info.dli_fname, ec);
        if (!ec) return p.parent_path();
        return std::filesystem::path(info.dli_fname).parent_path();
    }
    return paths::ProgramFolder();
}

}  // namespace lumetra
