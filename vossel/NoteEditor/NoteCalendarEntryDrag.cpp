#include "vossel/NoteEditor/NoteCalendarEntryDrag.h"

#include "VosselCore/Base/UUID.h"

#include <QMimeData>
#include <QRandomGenerator>

namespace vossel::NoteCalendarEntryDrag {

const QByteArray &runToken()
{
    static const QByteArray token = [] {
        QByteArray bytes(16, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
        return bytes.toHex();
    }();
    return token;
}

QMimeData *makeItem(const QUuid &noteID)
{
    auto *data = new QMimeData;
    data->setData(mimeType, runToken() + ' ' + uuidText(noteID).toLatin1());
    return data;
}

std::optional<QUuid> noteID(const QMimeData *data)
{
    if (!data || !data->hasFormat(mimeType))
        return std::nullopt;
    const QByteArray payload = data->data(mimeType);
    const qsizetype space = payload.indexOf(' ');
    if (space < 0 || payload.left(space) != runToken())
        return std::nullopt;
    return parseUUID(QString::fromLatin1(payload.mid(space + 1)));
}

} // namespace vossel::NoteCalendarEntryDrag
