#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteConnection.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QString>
#include <QUuid>

namespace vossel {

// AI continuations: a new memo the AI wrote to carry a source memo further, saved with its
// origin, its AI link from the source and a receipt that keeps the same version of the
// source from being continued twice.
class NoteStoreAIContinuations : public virtual NoteStoreFeature
{
public:
    // Whether that version of the source was continued before. A signature that is not 64
    // lowercase hex characters throws NoteStoreError invalidConnection.
    bool hasAIContinuation(const QUuid &sourceID, const QString &signature);
    // Saves the continuation on its source's canvas; false (nothing written) when this
    // version of the source was continued before. A source that is a secure card throws
    // SecureCardError invalidMetadata.
    bool saveAIContinuation(const Note &note, const NoteConnection &connection);

    // The continuation's bounds; NoteStoreError invalidConnection
    // "AI 이어쓰기 메모가 허용된 범위를 벗어났습니다." otherwise.
    static void validateAIContinuation(const Note &note, const NoteConnection &connection);

protected:
    NoteStoreAIContinuations() = default;
};

} // namespace vossel
