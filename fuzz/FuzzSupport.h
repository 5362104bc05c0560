#pragma once
// Writes the fuzzer's bytes to a file in a private temporary folder, so the
// readers are exercised through the same file path as in the program.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

inline QString Folder()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/');
}

inline QString WriteInput(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = Folder() + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

} // namespace fuzzsupport
