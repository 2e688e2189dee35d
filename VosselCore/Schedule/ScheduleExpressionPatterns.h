#pragma once

#include "VosselCore/Base/IcuRegex.h"

#include <vector>

// The compiled patterns that the day and clock finders run over whole sentences, open so
// that the finders can be measured against one bare pass of them.
namespace vossel::ScheduleExpressionPatterns {

const IcuRegex &holidayPhrase();
const IcuRegex &koreanClock();
const IcuRegex &englishClock();
// The day patterns in order of precedence.
std::vector<const IcuRegex *> days();
// All of the above.
std::vector<const IcuRegex *> sentencePatterns();

} // namespace vossel::ScheduleExpressionPatterns
