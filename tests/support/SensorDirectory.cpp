/*
 * Makes a uniquely named directory and publishes it in the process environment, so two of these
 * alive at once would overwrite each other's setting.
 */
#include "SensorDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

SensorDirectory::SensorDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolm-sensors-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a sensor directory");
    }
    path_ = pattern;
    setenv("ZOLM_EMULATOR_DIR", path_.c_str(), 1);
}

SensorDirectory::~SensorDirectory() {
    unsetenv("ZOLM_EMULATOR_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
