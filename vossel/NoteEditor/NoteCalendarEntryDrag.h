#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>

class QMimeData;

namespace vossel {

// A memo dragged from its editor's calendar button onto a calendar day. The item carries
// the memo id with a token made once per run, so a drop from another program (or an
// earlier run) that imitates the type is refused.
namespace NoteCalendarEntryDrag {

inline const QString mimeType = QStringLiteral("com.wembi.canvas-note.calendar-entry");

// The drag's data for the memo; the caller owns it.
QMimeData *makeItem(const QUuid &noteID);
// The memo a dropped item names, when it carries this run's token.
std::optional<QUuid> noteID(const QMimeData *data);
// This run's token.
const QByteArray &runToken();

} // namespace NoteCalendarEntryDrag
} // namespace vossel
