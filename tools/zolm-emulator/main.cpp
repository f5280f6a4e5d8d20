// zolm-emulator: plays one ZOLM sensor for the emulated build of libZOLM.
#include "listening_socket.h"
#include "options.h"
#include "server.h"
#include "signal_events.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr std::string_view kProgram = "zolm-emulator";

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    emulator::CommandLine command_line = emulator::parseCommandLine(arguments);
    switch (command_line.action) {
    case emulator::CommandLine::Action::Fail:
        std::cerr << kProgram << ": " << command_line.error << "\n" << emulator::usage(kProgram);
        return kExitUsage;
    case emulator::CommandLine::Action::ShowHelp:
        std::cout << emulator::usage(kProgram);
        return 0;
    case emulator::CommandLine::Action::Run:
        break;
    }

    try {
        // Signals are caught before the socket exists: whoever sees "ready"
        // may send one at once.
        emulator::SignalEvents signals;
        emulator::ListeningSocket listener(command_line.options.socket_path);
        std::cout << "ready\n" << std::flush;
        emulator::Server(command_line.options, listener, signals).run();
    } catch (const std::exception &error) {
        std::cerr << kProgram << ": " << error.what() << "\n";
        return kExitFailure;
    }
    return 0;
}
