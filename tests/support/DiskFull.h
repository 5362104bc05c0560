#pragma once
// The one fake of the disk the tests share: a disk that takes only so many
// bytes of some files, a sync that fails for some files, or a kill at one
// step of a group write.

#include "support/FakeOutside.h"

#include <QString>

namespace testsupport {

// Put in place with FaultsInPlace. Files are picked by a part of their path;
// an empty part picks none.
class DiskFaults : public race::FileFaults
{
public:
    QString fullFor;          // files whose bytes do not fit past space
    qint64 space = 0;
    QString syncFailsFor;     // files whose sync fails
    int dieAtStep = -1;       // the step of a group write a kill ends it at

    qint64 spaceFor(const QString &path) override
    {
        return !fullFor.isEmpty() && path.contains(fullFor) ? space : -1;
    }
    bool syncSucceeds(const QString &path) override
    {
        return syncFailsFor.isEmpty() || !path.contains(syncFailsFor);
    }
    bool dieAt(int step) override { return step == dieAtStep; }
};

// A disk with no space left (or only space bytes) for the files whose path
// holds name, for as long as the object lives: every write of such a file
// fails as on a full disk. An empty name fills nothing.
class DiskFull : public DiskFaults
{
public:
    explicit DiskFull(const QString &name, qint64 space = 0)
    {
        fullFor = name;
        this->space = space;
    }

private:
    FaultsInPlace m_inPlace{this};
};

// A kill at one step of every group write, for as long as the object lives.
class KillAt : public DiskFaults
{
public:
    explicit KillAt(int step) { dieAtStep = step; }

private:
    FaultsInPlace m_inPlace{this};
};

} // namespace testsupport
