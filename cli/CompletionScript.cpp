// Writes quarnel-gen's bash completion, made from the option table, into the file named by
// the one argument; the build runs it, and the package installs what it wrote.
#include "CommandLine.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: quarnel-gen-completion FILE\n", stderr);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string script = quarnel::CCommandLine::BashCompletion();
    const bool written = std::fwrite(script.data(), 1, script.size(), file) == script.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
