#include "app/ParentConsole.h"

#ifdef Q_OS_WIN

#include <string>

#include <windows.h>

namespace {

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

HANDLE OpenConsoleOutput()
{
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

} // namespace

namespace app {

void UseParentConsole()
{
    const bool outSet = LeadsSomewhere(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool errSet = LeadsSomewhere(GetStdHandle(STD_ERROR_HANDLE));
    if (outSet && errSet)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // A Ctrl+C typed into that console later is meant for what runs there
    // then, never for a race going on in its own window.
    SetConsoleCtrlHandler(nullptr, TRUE);
    if (!outSet && std::freopen("CONOUT$", "w", stdout))
        SetStdHandle(STD_OUTPUT_HANDLE, OpenConsoleOutput());
    if (!errSet && std::freopen("CONOUT$", "w", stderr))
        SetStdHandle(STD_ERROR_HANDLE, OpenConsoleOutput());
}

bool WriteToConsole(std::FILE *stream, const QString &text)
{
    if (stream != stdout && stream != stderr)
        return false;
    const HANDLE console = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (!IsConsole(console))
        return false;
    std::fflush(stream);
    const std::wstring wide = text.toStdWString();
    DWORD written = 0;
    return WriteConsoleW(console, wide.data(), DWORD(wide.size()), &written, nullptr) != 0;
}

} // namespace app

#else

namespace app {

void UseParentConsole() {}

bool WriteToConsole(std::FILE *, const QString &)
{
    return false;
}

} // namespace app

#endif
