#pragma once

#include "VosselCore/Base/RawEnum.h"
#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

class UserDefaults;

// How often AI reads memos.
enum class AIReadingFrequency { frequent, medium, minimal };

template<>
inline constexpr auto rawValueTable<AIReadingFrequency> = std::to_array<RawCase<AIReadingFrequency>>({
    {AIReadingFrequency::frequent, u"frequent"},
    {AIReadingFrequency::medium, u"medium"},
    {AIReadingFrequency::minimal, u"minimal"},
});

// The user's settings the model reads at start: country, AI and tag options, tag aliases
// and pins, card stacks. The preference rules the start-up reading uses live here too.
class AppModelSettings : public virtual AppModelFeature
{
public:
    static inline const QString userCountryCodeKey = QStringLiteral("Wembi.userCountryCode");
    static inline const QString chatWebSearchKey = QStringLiteral("Wembi.chat.webSearch.enabled.v1");
    static inline const QString pimUsesAIKey = QStringLiteral("vossel.pim.usesAI.v1");
    static inline const QString automaticTagsKey = QStringLiteral("vossel.tags.automatic.v1");
    static inline const QString goalProposalsKey = QStringLiteral("Wembi.goalProposals.enabled.v1");
    static inline const QString aiReadingFrequencyKey = QStringLiteral("Ostrel.aiReadingFrequency.v1");
    static inline const QString tagAliasesKey = QStringLiteral("Wembi.tagAliases.v1");
    static inline const QString pinnedTagsKey = QStringLiteral("Ostrel.pinnedTags");
    static inline const QString cardStacksKey = QStringLiteral("Ostrel.canvasCardStacks");

    Published<std::optional<QString>> userCountryCode{&objectWillChange};
    quint64 userCountryRevision = 0;
    Published<bool> chatWebSearchEnabled{&objectWillChange, true};
    Published<bool> pimUsesAI{&objectWillChange, true};
    Published<bool> autoTagsEnabled{&objectWillChange, true};
    Published<bool> goalProposalsEnabled{&objectWillChange, true};
    Published<AIReadingFrequency> aiReadingFrequency{&objectWillChange, AIReadingFrequency::minimal};
    Published<std::map<QString, QString>> tagAliases{&objectWillChange};
    Published<QStringList> pinnedTagKeys{&objectWillChange};
    // Stack id to member card ids.
    Published<std::map<QUuid, std::vector<QUuid>>> cardStacks{&objectWillChange};
    quint64 cardStacksRevision = 0;

    // Preference rules of the start-up reading; none of them fails.
    // The platform's Boolean reading of any stored value; none when nothing is stored.
    static std::optional<bool> flagValue(const UserDefaults &defaults, const QString &key);
    // A stored Boolean, or a number equal to 0 or 1; anything else is none.
    static std::optional<bool> strictBoolValue(const UserDefaults &defaults, const QString &key);
    // The stacks under "Ostrel.canvasCardStacks": invalid ids and empty stacks dropped.
    static std::map<QUuid, std::vector<QUuid>> loadCardStacks(const UserDefaults &defaults);
    // Writes `cardStacks` under "Ostrel.canvasCardStacks" (front card text to member texts);
    // no stacks remove the key.
    void saveCardStacks();
    // The region of a locale name ("ko_KR") as a supported country code.
    static std::optional<QString> regionCountryCode(const QString &localeName);

protected:
    AppModelSettings();
    ~AppModelSettings();
};

} // namespace vossel
