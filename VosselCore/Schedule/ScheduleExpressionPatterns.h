#pragma once

#include "VosselCore/Base/IcuRegex.h"

#include <QString>
#include <utility>
#include <vector>

// The compiled patterns that the day and clock finders run over whole sentences, open so
// that the finders can be measured against one bare pass of them.
namespace vossel::ScheduleExpressionPatterns {

const IcuRegex &koreanClock();
const IcuRegex &englishClock();
// The day patterns by kind ("numeric", "en-after" …), in order of precedence.
std::vector<std::pair<QString, const IcuRegex *>> days();
// The holiday phrase pattern, the day patterns and the two clock patterns.
std::vector<const IcuRegex *> sentencePatterns();

} // namespace vossel::ScheduleExpressionPatterns
