#pragma once

#include "VosselCore/Goal/NoteRecordReading.h"
#include "VosselCore/Note/NoteKind.h"

#include <QObject>
#include <QUuid>
#include <map>
#include <optional>

namespace vossel {

// The last reading of what kind of memo each known memo is.
struct NoteKindReading
{
    NoteKind kind = NoteKind::memo;
    std::optional<NoteRecordReading> record;
    std::optional<QString> quotedBook;

    friend bool operator==(const NoteKindReading &a, const NoteKindReading &b)
    {
        auto sameRecord = [](const std::optional<NoteRecordReading> &x, const std::optional<NoteRecordReading> &y) {
            if (!x || !y)
                return !x && !y;
            return x->activity == y->activity && x->amount == y->amount && x->unit == y->unit;
        };
        return a.kind == b.kind && sameRecord(a.record, b.record) && a.quotedBook == b.quotedBook;
    }
};

// The application model's one index of memo kinds; publishes only real changes.
class NoteKindIndex : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::map<QUuid, NoteKindReading> &readings() const { return m_readings; }
    void setReading(const std::optional<NoteKindReading> &reading, const QUuid &noteID);

signals:
    void readingsChanged();

private:
    std::map<QUuid, NoteKindReading> m_readings;
};

} // namespace vossel
