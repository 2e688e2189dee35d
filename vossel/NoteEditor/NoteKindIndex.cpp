#include "vossel/NoteEditor/NoteKindIndex.h"

namespace vossel {

void NoteKindIndex::setReading(const std::optional<NoteKindReading> &reading, const QUuid &noteID)
{
    const auto found = m_readings.find(noteID);
    const bool had = found != m_readings.end();
    if ((!had && !reading) || (had && reading && found->second == *reading))
        return;
    if (reading)
        m_readings[noteID] = *reading;
    else
        m_readings.erase(found);
    emit readingsChanged();
}

} // namespace vossel
