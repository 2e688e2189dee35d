#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/Json.h"
#include "VosselCore/Note/Note.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// A memo's shown tags together with their policy, as a snapshot carries them.
struct MobileNoteTags
{
    std::vector<QString> values{};
    std::optional<NoteTagPolicy> policy{};

    Json toJson() const;
    // "values" is required; "policy" may be missing or null.
    static MobileNoteTags fromJson(const QJsonObject &o);

    // Values element by element by canonical equivalence, then the policies.
    friend bool operator==(const MobileNoteTags &a, const MobileNoteTags &b);
};

// The portable part of a memo that synchronisation exchanges between devices.
struct MobileNoteSnapshot
{
    QUuid id{};
    QUuid canvasID{};
    QString title{};
    QString body{};
    std::vector<NoteChecklistItem> checklist{};
    NoteColor color = NoteColor::paper;
    bool isPinned = false;
    std::optional<NoteCanvasPosition> canvasPosition{};
    std::optional<Date> archivedAt{};
    std::optional<MobileNoteTags> tagSelection{};
    std::optional<SecureCardEnvelope> secureCard{};
    Date createdAt{};

    // The snapshot of a memo: its portable fields, an empty checklist for none, and a tag
    // selection always present.
    static MobileNoteSnapshot of(const Note &note);

    // A secure card's snapshot carries nothing readable but its title and public tags.
    // Throws SecureCardError.
    void validateSecureCardMetadata() const;

    // The memo that results from applying this snapshot onto the stored memo (or onto a
    // new one), with `date` as its update time. A secure card and a plain memo never
    // overwrite each other, nor does an older envelope version a newer one: the stored
    // memo is then returned unchanged.
    Note applying(const std::optional<Note> &to, Date at) const;

    Json toJson() const;
    static MobileNoteSnapshot fromJson(const QJsonObject &o);

    // Texts by canonical equivalence; everything else exactly.
    friend bool operator==(const MobileNoteSnapshot &a, const MobileNoteSnapshot &b);
};

} // namespace vossel
