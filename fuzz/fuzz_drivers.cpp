// The drivers.dat reader of the draw on arbitrary bytes.
#include "FuzzSupport.h"
#include "race/draw/DriverList.h"
#include "race/draw/ListText.h"

// A name list that reads must hold at most kMaxDrivers names and no blank one, and ListText of it
// must split back into one line per name plus one. A list that fails must carry an error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzzsupport::WriteInput(QStringLiteral("drivers.dat"), data, size);
    const race::draw::DriverList list = race::draw::ReadDrivers(path);
    if (list.ok) {
        if (list.names.size() > race::draw::kMaxDrivers)
            __builtin_trap();
        for (const QString &name : list.names)
            if (name.trimmed().isEmpty())
                __builtin_trap();
        // A name that brought a line break of its own, or lost one, would change the line count
        // ListLines finds.
        const QString text = race::draw::ListText(list.names);
        if (race::draw::ListLines(text).size() != list.names.size() + 1)
            __builtin_trap();
    } else if (list.error.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
