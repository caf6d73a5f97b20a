// Holds a page open as another program reading it would (a browser, an editor): shared for
// reading and writing but not for deleting, so that nothing can be renamed over it while it
// is held. Windows only: the comparison of the Windows pages uses it.
//
//   hold-page PAGE READY --until STOP   lets go once the file STOP exists
//   hold-page PAGE READY --after-try    lets go a moment after a temporary file of PAGE
//                                       (".PAGE.XXXXXX") appears beside it, when the run
//                                       writing it has tried the rename at least once
//
// READY is created once PAGE is held. Gives up after a minute either way.
#include <windows.h>
// After windows.h, whose declarations it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kPoll = 5;
constexpr DWORD kLongestWait = 60 * 1000;
// Long enough for a run that failed its first rename to fail a few more.
constexpr DWORD kAfterTry = 200;

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool TemporaryExists(const std::wstring& page) {
    const std::size_t slash = page.find_last_of(L"\\/");
    const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const std::wstring pattern = page.substr(0, nameStart) + L"." + page.substr(nameStart) + L".*";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return true;
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 4 ||
        (std::wstring(arguments[3]) == L"--until" ? count != 5 : count != 4)) {
        std::fprintf(stderr, "usage: hold-page PAGE READY (--until STOP | --after-try)\n");
        return 2;
    }
    const std::wstring page = arguments[1];
    const HANDLE held = CreateFileW(page.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold-page: cannot open the page (error %lu)\n", GetLastError());
        return 1;
    }
    const HANDLE ready = CreateFileW(arguments[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold-page: cannot create READY (error %lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(ready);
    const bool untilStop = std::wstring(arguments[3]) == L"--until";
    const std::wstring stop = untilStop ? arguments[4] : L"";
    bool letGo = false;
    for (DWORD waited = 0; waited < kLongestWait && !letGo; waited += kPoll) {
        Sleep(kPoll);
        letGo = untilStop ? Exists(stop) : TemporaryExists(page);
    }
    if (letGo && !untilStop) {
        Sleep(kAfterTry);
    }
    CloseHandle(held);
    LocalFree(arguments);
    return letGo ? 0 : 1;
}
