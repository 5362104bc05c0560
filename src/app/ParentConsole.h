#pragma once
// On Windows the program is a GUI program, which gets no console of its own:
// started from a console (cmd.exe, PowerShell), what it prints (--help,
// --version, the windowless modes' messages) is written to that one.

#include <QString>

#include <cstdio>

namespace app {

// Called first in main(). Output already sent to a file or a pipe stays
// there; without a console to go to, nothing changes. Elsewhere a no-op.
void UseParentConsole();

// Writes text to stream when stream (stdout or stderr) is a Windows console,
// as UTF-16, so that its Czech letters show whatever the console's code page;
// false, writing nothing, otherwise.
bool WriteToConsole(std::FILE *stream, const QString &text);

} // namespace app
