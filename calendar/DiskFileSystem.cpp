#include "DiskFileSystem.h"

#include <csignal>

// The parts of the disk layer that every platform shares; the files themselves are written by
// DiskFileSystemPosix.cpp or DiskFileSystemWindows.cpp.
namespace quarnel {

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

}  // namespace

void CDiskFileSystem::RequestStop() noexcept {
    g_stopRequested = 1;
}

bool CDiskFileSystem::StopRequested() noexcept {
    return g_stopRequested != 0;
}

}  // namespace quarnel
