/*
 * Creates a uniquely named home directory, points this process's HOME and XDG_CONFIG_HOME into it,
 * and deletes the whole tree on destruction.
 */
#include "TemporaryHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

TemporaryHome::TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vapomon-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary home");
    }
    // Taken only now because mkdtemp writes the chosen name over the X's in pattern.
    path_ = pattern;
    const std::filesystem::path config = path_ / ".config";
    std::filesystem::create_directory(config);
    setenv("HOME", path_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

TemporaryHome::~TemporaryHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
