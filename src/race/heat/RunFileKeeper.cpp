#include "race/heat/RunFileKeeper.h"

#include "race/heat/RunFile.h"

namespace race {

RunFileKeeper::RunFileKeeper(DataFolder data, int heat, bool recovered)
    : m_data(std::move(data))
    , m_heat(heat)
    , m_owned(recovered)
{
}

void RunFileKeeper::save(const HeatRun &run)
{
    if (m_blocked)
        return;
    QString error;
    if (!m_owned && RunFileExists(m_data, m_heat)) {
        // A run file this heat did not write: it is kept as the backup
        // before this heat's own takes its place.
        if (!BackUpRunFile(m_data, m_heat, &error)) {
            m_blocked = true;
            m_fault = error;
            return;
        }
    }
    if (WriteRunFile(m_data, run, &error)) {
        m_owned = true;
        m_fault.clear();   // a passing fault: the file is whole again
        return;
    }
    m_fault = error;
}

void RunFileKeeper::drop()
{
    if (m_owned && RemoveRunFile(m_data, m_heat, nullptr))
        m_owned = false;
}

QString RunFileKeeper::faultToTell()
{
    if (m_told || m_fault.isEmpty())
        return {};
    m_told = true;
    return m_fault;
}

} // namespace race
