#include "OwnFolders.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder made, removed as the program ends.
class Folders {
public:
    Folders() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drainage-test-home.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("drainage tests: cannot make their own folders");
            std::exit(1);
        }
        root_ = pattern;
        for (const auto& [variable, name] :
             {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_CACHE_HOME", "cache"},
              std::pair{"XDG_RUNTIME_DIR", "runtime"}}) {
            const std::string path = root_ + "/" + name;
            // The runtime folder must be its owner's alone, or Qt refuses it.
            ::mkdir(path.c_str(), 0700);
            ::chmod(path.c_str(), 0700);
            ::setenv(variable, path.c_str(), 1);
        }
    }
    ~Folders() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

private:
    std::string root_;
};

} // namespace

void UseOwnFolders() {
    static const Folders folders;
}
