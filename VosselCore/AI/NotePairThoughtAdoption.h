#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/Json.h"

#include <QString>
#include <QUuid>
#include <vector>

namespace vossel {

// An AI thought about a pair of memos was adopted as a new memo.
struct NotePairThoughtAdoption
{
    QString resultKey{};              // 64 lowercase hexadecimal characters
    QUuid noteID{};                   // the memo made from the thought
    std::vector<QUuid> sourceIDs{};   // the two memos, ascending by their upper-case text
    Date createdAt{};

    // Two distinct, ordered sources that are not the new memo, a well-formed key and a
    // creation time within the years 0 to 10000.
    bool isValid() const;

    Json toJson() const;
    // All four keys are required; decoding checks nothing else.
    static NotePairThoughtAdoption fromJson(const QJsonObject &o);

    friend bool operator==(const NotePairThoughtAdoption &, const NotePairThoughtAdoption &) = default;
};

} // namespace vossel
