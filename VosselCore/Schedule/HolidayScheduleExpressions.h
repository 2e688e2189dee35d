#pragma once

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "VosselCore/Schedule/ScheduleExpressions.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

// Phrases that date something by Seollal or Chuseok ("내년 추석 당일", "설날 3일 전").
// A phrase names a date only when its year words and its exact day are understood; every
// other holiday phrase still claims its words as an unresolved day.
namespace HolidayScheduleExpressions {

// One holiday phrase of a sentence.
struct Expression
{
    ScheduleExpressions::TextRange range;
    KoreanHoliday holidayID = KoreanHoliday::chuseok;
    std::optional<QString> yearBinding;
    std::optional<std::int64_t> offsetDays;
    friend bool operator==(const Expression &, const Expression &) = default;
};

// An anchor known to be valid, with its calendar and first instant.
struct ResolvedAnchor
{
    NoteHolidayAnchor value;
    Calendar calendar;
    Date date;
    friend bool operator==(const ResolvedAnchor &, const ResolvedAnchor &) = default;
};

// A previous event of the memo whose anchor is valid; texts cut and normalized.
struct Candidate
{
    QString id;
    QString source;
    QString title;
    ResolvedAnchor anchor;
};

// The previous anchors of one holiday and year binding.
struct CandidateGroup
{
    std::optional<ResolvedAnchor> uniqueAnchor;
    std::vector<Candidate> candidates;
};

inline constexpr qsizetype maximumPhrases = 100;
inline constexpr qsizetype maximumPreviousEvents = 100;

// Offset words ("당일" 0, "전날" −1, "다음날" 1) and year words ("올해", "내년", "작년"),
// written without white space.
const std::map<QString, std::int64_t> &offsetWords();
const std::map<QString, QString> &yearWords();

// Year words (group 1) and holiday word (group 2) of a phrase.
const IcuRegex &phraseRegex();

// The holiday phrases of a sentence in text order, at most the first 100.
std::vector<Expression> expressions(QStringView sentence);
// The day of one phrase: dated only when year and exact day are understood and an anchor
// is found (from the previous events' groups first, else from the table).
ScheduleExpressions::Day day(const Expression &expression, QStringView sentence, const CandidateGroups &groups,
                             Date referenceDate, const Calendar &calendar);
// Groups the valid anchors of a memo's previous events by holiday and year binding.
CandidateGroups candidateGroups(const std::vector<NoteScheduleEvent> &previousEvents);
// The anchor with its calendar and date, or none when it is not valid.
std::optional<ResolvedAnchor> resolve(const NoteHolidayAnchor &anchor);

// Steps of the above, open for tests.
Expression expression(const IcuRegex::Match &phraseMatch, QStringView sentence);
std::optional<QString> yearBinding(const std::optional<QString> &yearWordsText);
std::optional<ResolvedAnchor> resolvedAnchor(const Expression &expression, QStringView sentence,
                                             const CandidateGroups &groups, Date referenceDate,
                                             const Calendar &calendar);
QString candidateTitle(QStringView sentence, ScheduleExpressions::TextRange excluding);
// The day key of a phrase: "holiday:<id>:<binding>:<offset>" or "holiday:unresolved".
QString dayKey(const Expression &expression);

} // namespace HolidayScheduleExpressions
} // namespace vossel
