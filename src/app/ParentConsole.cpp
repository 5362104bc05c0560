#include "app/ParentConsole.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <cstdio>
#include <cstdlib>

#include <windows.h>

namespace {

UINT g_consoleCodePage = 0;

// The console's own code page, given back when the program ends: the console
// is the user's, and goes on after the program.
void GiveBackCodePage()
{
    if (g_consoleCodePage != 0)
        SetConsoleOutputCP(g_consoleCodePage);
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// A handle that already leads somewhere: a console, a file, a pipe.
bool LeadsSomewhere(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

namespace app {

void UseParentConsole()
{
    const bool outSet = LeadsSomewhere(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool errSet = LeadsSomewhere(GetStdHandle(STD_ERROR_HANDLE));
    if (!outSet || !errSet) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return;
        // A Ctrl+C typed into that console later is meant for what runs
        // there then, never for a race going on in its own window.
        SetConsoleCtrlHandler(nullptr, TRUE);
        if (!outSet && std::freopen("CONOUT$", "w", stdout))
            SetStdHandle(STD_OUTPUT_HANDLE, CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                                        nullptr, OPEN_EXISTING, 0, nullptr));
        if (!errSet && std::freopen("CONOUT$", "w", stderr))
            SetStdHandle(STD_ERROR_HANDLE, CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                                       nullptr, OPEN_EXISTING, 0, nullptr));
    }
    // The program writes its text in Windows' own code page (Windows-1250 for
    // Czech); a console shows the older DOS one (852) unless told.
    if (IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)) || IsConsole(GetStdHandle(STD_ERROR_HANDLE))) {
        const UINT console = GetConsoleOutputCP();
        if (console != 0 && console != GetACP() && SetConsoleOutputCP(GetACP())) {
            g_consoleCodePage = console;
            std::atexit(GiveBackCodePage);
        }
    }
}

} // namespace app

#else

namespace app {

void UseParentConsole() {}

} // namespace app

#endif
