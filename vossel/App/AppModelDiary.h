#pragma once

#include "VosselCore/Base/Date.h"
#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <QUuid>
#include <map>
#include <optional>
#include <utility>

namespace vossel {

// What decides whether a cached diary answer still holds.
struct DiaryWrittenKey
{
    quint64 notes = 0;
    int goals = 0;
    std::size_t canvases = 0;
    Date day;
    friend bool operator==(const DiaryWrittenKey &, const DiaryWrittenKey &) = default;
};

// The diary: one memo a day for a diary goal, found by its link, its day and its canvas
// or title; started by opening the day's entry or making one with a time block.
class AppModelDiary : public virtual AppModelFeature
{
public:
    static inline const QString koreanDiaryFormat = QStringLiteral("M월 d일 EEEE 일기");
    static inline const QString englishDiaryFormat = QStringLiteral("EEEE, MMMM d 'Diary'");

    std::optional<std::pair<DiaryWrittenKey, std::map<QUuid, bool>>> diaryWrittenCache;

    std::optional<QUuid> diaryEntryID(const QUuid &goalID, Date day);
    std::optional<QUuid> startDiaryEntry(const QUuid &goalID, Date date);
    bool hasWrittenDiary(const QUuid &goalID, Date date);

    // The title of a day's entry, in English or in Korean.
    QString diaryTitle(Date day, bool english) const;
    // The interface is in English.
    bool interfaceIsEnglish() const;
    // The one-hour block of a new entry: the time moved to the nearest half hour, cut at
    // the end of its day.
    std::pair<Date, Date> diaryBlock(Date date) const;

protected:
    AppModelDiary();
    ~AppModelDiary();
};

} // namespace vossel
