// The configuration file reader on arbitrary bytes.
#include "FuzzSupport.h"
#include "race/RaceFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzzsupport::WriteInput(QStringLiteral("gp_zeva.dat"), data, size);
    race::Config config;
    QString error;
    // A configuration that reads must keep its lap count between 1 and 10. One that fails must say
    // why, so a false return with an empty error traps.
    if (race::ReadConfig(path, &config, &error)) {
        if (config.lapCount < 1 || config.lapCount > 10)
            __builtin_trap();
    } else if (error.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
