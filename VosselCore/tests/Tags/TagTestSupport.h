#pragma once

#include "VosselCore/Note/Note.h"

#include <QString>
#include <QUuid>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace vossel::tagtest {

using Tags = std::vector<QString>;

inline Note memo(Tags tags, std::optional<NoteTagPolicy> policy = std::nullopt)
{
    Note note;
    note.id = QUuid::createUuid();
    note.canvasID = QUuid::createUuid();
    note.tags = std::move(tags);
    note.tagPolicy = std::move(policy);
    return note;
}

inline Note secureMemo(Tags tags, std::optional<NoteTagPolicy> policy = std::nullopt)
{
    Note note = memo(std::move(tags), std::move(policy));
    note.secureCard = SecureCardEnvelope{1, QUuid::createUuid(), QByteArray(40, 'x'), std::nullopt};
    return note;
}

inline NoteTagPolicy policy(Tags manual, Tags suppressed = {})
{
    return NoteTagPolicy{std::move(manual), std::move(suppressed), {}, {}, {}, {}, {}};
}

} // namespace vossel::tagtest
