#pragma once

#include "VosselCore/Base/Calendar.h"
#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "VosselCore/Schedule/ScheduleExpressions.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace vossel {

// Turns a memo's text into its schedule events: every day written in a sentence, with the
// clock times that follow it, becomes one event whose id stays put while its words stay
// in the memo. What the user did to an event since the last parse (moved, dismissed) is
// carried over from the previous events, and events made by hand are passed through.
namespace NoteScheduleParser {

inline constexpr qsizetype maximumTextLength = 32768;
inline constexpr qsizetype maximumSentenceLength = 4096;
inline constexpr qsizetype maximumEvents = 100;
inline constexpr qsizetype maximumPreviousEvents = 100;
inline constexpr qsizetype maximumTitleLength = 256;
inline constexpr qsizetype maximumSourceLength = 4096;
// A sentence without a day is read only when it holds at most this many times.
inline constexpr qsizetype maximumDaylessTimeGroups = 2;
inline constexpr double singleTimeSeconds = 3600;
// Longest previous event whose start and end are carried over.
inline constexpr double longestCarriedSeconds = 172800;

// The memo's events: those made from its text, then its manual events, by start and id.
// A reference date that is not finite yields the manual events alone.
std::vector<NoteScheduleEvent> events(const Note &note, Date referenceDate, const Calendar &calendar,
                                      const std::vector<NoteScheduleEvent> &previousEvents);
// Whether the event was made from a counted span such as "3일 후".
bool isCountedSpan(const NoteScheduleEvent &event);

// The sentences of the text, trimmed; with `truncated`, the unfinished last one is dropped.
std::vector<QString> sentences(QStringView text, bool truncated);
// A title without stray punctuation, particles and English prepositions at its ends.
QString cleanTitle(QStringView title);
// "<memo id in lower case>:schedule:<key>:<occurrence>".
QString eventID(const QUuid &noteID, QStringView key, qsizetype occurrence);
// The source text (a range of the sentence) without the given ranges, each taking the
// particle that directly follows it in the sentence.
QString removingExpressions(QStringView sentence, ScheduleExpressions::TextRange source,
                            std::vector<ScheduleExpressions::TextRange> ranges);

} // namespace NoteScheduleParser
} // namespace vossel
