#include "VosselCore/AI/NotePairThoughtAdoption.h"
#include "VosselCore/Base/UUID.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

using namespace vossel;

namespace {

NotePairThoughtAdoption validAdoption()
{
    QUuid a = newUUID(), b = newUUID();
    if (uuidText(b) < uuidText(a))
        std::swap(a, b);
    return NotePairThoughtAdoption{QString(64, QLatin1Char('f')), newUUID(), {a, b}, Date::fromSecondsSince1970(1e9)};
}

} // namespace

TEST(NotePairThoughtAdoption, Validity)
{
    struct Case
    {
        const char *name;
        std::function<void(NotePairThoughtAdoption &)> change;
        bool valid;
    };
    const std::vector<Case> cases{
        {"valid", [](auto &) {}, true},
        {"one source", [](auto &a) { a.sourceIDs.pop_back(); }, false},
        {"same source twice", [](auto &a) { a.sourceIDs[1] = a.sourceIDs[0]; }, false},
        {"descending", [](auto &a) { std::swap(a.sourceIDs[0], a.sourceIDs[1]); }, false},
        {"note is a source", [](auto &a) { a.noteID = a.sourceIDs[1]; }, false},
        {"upper-case key", [](auto &a) { a.resultKey = QString(64, QLatin1Char('F')); }, false},
        {"short key", [](auto &a) { a.resultKey = QString(63, QLatin1Char('f')); }, false},
        {"year 0", [](auto &a) { a.createdAt = Date::fromSecondsSince1970(-62167219200.0); }, true},
        {"before year 0", [](auto &a) { a.createdAt = Date::fromSecondsSince1970(-62167219201.0); }, false},
        {"NaN time", [](auto &a) { a.createdAt = Date::fromSecondsSince1970(std::numeric_limits<double>::quiet_NaN()); }, false},
    };
    for (const Case &c : cases) {
        NotePairThoughtAdoption a = validAdoption();
        c.change(a);
        EXPECT_EQ(a.isValid(), c.valid) << c.name;
    }
}

TEST(NotePairThoughtAdoption, JSONDecodesWithoutChecks)
{
    NotePairThoughtAdoption a = validAdoption();
    a.resultKey = QStringLiteral("not hex");
    const QJsonObject o = QJsonDocument::fromJson(a.toJson().serialize()).object();
    EXPECT_EQ(NotePairThoughtAdoption::fromJson(o), a);
    QJsonObject missing = o;
    missing.remove(QStringLiteral("sourceIDs"));
    EXPECT_THROW(NotePairThoughtAdoption::fromJson(missing), JsonError);
}
