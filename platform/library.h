#pragma once
// Shared libraries loaded by file name and their functions resolved by name ("tonelite.dll" of
// the Windows program is libtonelite.so beside the program).

#include <filesystem>
#include <memory>
#include <string>

namespace lumetra {

class SharedLibrary {
public:
    // Loads the library at path. Nothing, with the loader's message in error, when it fails.
    static std::unique_ptr<SharedLibrary> Open(const std::filesystem::path& path,
                                               std::string* error = nullptr);
    // Loads fileName from the folder that holds the running program.
    static std::unique_ptr<SharedLibrary> OpenBesideProgram(const std::string& fileName,
                                                            std::string* error = nullptr);
    // Loads fileName from the folder that holds the module (program or library) containing
    // anchor, an address of code or data in it.
    static std::unique_ptr<SharedLibrary> OpenBesideModule(const void* anchor,
                                                           const std::string& fileName,
                                                           std::string* error = nullptr);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an exported symbol, or nullptr.
    void* Resolve(const char* name) const;
    template <typename F>
    F ResolveAs(const char* name) const {
        return reinterpret_cast<F>(Resolve(name));
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

// The folder holding the module that contains anchor.
std::filesystem::path ModuleFolder(const void* anchor);

}  // namespace lumetra
