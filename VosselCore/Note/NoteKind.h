#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Base/RawEnum.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vossel {

struct Note;

// The kind a memo can be read as; the raw value (the case name) is the stored form.
enum class NoteKind { book, diary, photo, tasks, reference, quote, schedule, record, memo };

template<>
inline constexpr auto rawValueTable<NoteKind> = std::to_array<RawCase<NoteKind>>({
    {NoteKind::book, u"book"},
    {NoteKind::diary, u"diary"},
    {NoteKind::photo, u"photo"},
    {NoteKind::tasks, u"tasks"},
    {NoteKind::reference, u"reference"},
    {NoteKind::quote, u"quote"},
    {NoteKind::schedule, u"schedule"},
    {NoteKind::record, u"record"},
    {NoteKind::memo, u"memo"},
});

namespace NoteKinds {

// What the caller gathered about a memo beyond the record itself.
struct Signals
{
    bool isBook = false;
    bool hasSchedule = false;
    std::vector<QString> bookTitles{};
    std::optional<NoteKind> aiKind{};
    friend bool operator==(const Signals &, const Signals &) = default;
};

// The kinds an AI proposal may give, in order.
inline constexpr std::array<NoteKind, 4> modelHints{NoteKind::memo, NoteKind::record, NoteKind::schedule,
                                                     NoteKind::reference};
// Most letters (title and body together) of a memo read as a schedule.
inline constexpr int scheduleMaximumWrittenCharacters = 60;

bool offersGoal(NoteKind kind);

// The first rule that holds decides; an AI proposal counts only for the model hints.
NoteKind of(const Note &note, const Signals &noteSignals);
// Tagged with the diary tag, or titled "… 일기".
bool isDiary(const Note &note);
// The longest given book title (of more than one character) that a memo showing a
// quotation or a page citation contains.
std::optional<QString> quotedBook(const Note &note, const std::vector<QString> &bookTitles);

} // namespace NoteKinds

namespace json {
Json noteKind(NoteKind kind);
// Throws JsonError dataCorrupted for any other string.
NoteKind noteKindValue(const QJsonValue &value, const QString &context);
} // namespace json

} // namespace vossel

template<>
struct std::hash<vossel::NoteKind>
{
    size_t operator()(vossel::NoteKind k) const noexcept { return std::hash<int>()(int(k)); }
};
