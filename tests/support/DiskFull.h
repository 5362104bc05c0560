#pragma once
// A disk with no space left for the files whose path holds a given name, for
// as long as the object lives: every write of such a file fails as on a full
// disk. An empty name fills nothing.

#include "support/FakeOutside.h"

#include <QString>
#include <optional>

namespace testsupport {

class DiskFull : public race::FileFaults
{
public:
    explicit DiskFull(const QString &name, qint64 space = 0)
        : m_name(name)
        , m_space(space)
    {
        if (!m_name.isEmpty())
            m_inPlace.emplace(this);
    }
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;

    qint64 spaceFor(const QString &path) override { return path.contains(m_name) ? m_space : -1; }

private:
    QString m_name;
    qint64 m_space;
    std::optional<FaultsInPlace> m_inPlace;
};

} // namespace testsupport
