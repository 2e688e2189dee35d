#include "VosselCore/Base/VosselError.h"

namespace vossel {

const char *VosselError::what() const noexcept
{
    try {
        m_what = userText().toUtf8();
    } catch (...) {
        return "vossel error";
    }
    return m_what.constData();
}

} // namespace vossel
