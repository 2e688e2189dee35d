#include "VosselCore/Goal/GoalBook.h"

#include "VosselCore/Base/URLComponents.h"
#include "VosselCore/Base/UnicodeText.h"

namespace vossel {

bool GoalBook::isValidSourceURL(QStringView text)
{
    if (text::utf8Length(text) > maximumSourceURLBytes)
        return false;
    const auto components = URLComponents::parse(text);
    return components && components->scheme() && *components->scheme() == QLatin1String("https");
}

} // namespace vossel
