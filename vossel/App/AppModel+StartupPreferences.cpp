#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/UserCountry.h"
#include "vossel/App/SidebarPreview.h"

#include <QLocale>
#include <cmath>

namespace vossel {

AppModelSettings::AppModelSettings() = default;
AppModelSettings::~AppModelSettings() = default;

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// The platform's Boolean reading of a text: leading white space, a sign and leading zeros
// skipped, then "Y", "y", "T", "t" or a digit 1-9 reads as true.
bool textReadsAsTrue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    while (i < text.size() && text[i] == u'0')
        ++i;
    if (i >= text.size())
        return false;
    const QChar c = text[i];
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

} // namespace

std::optional<bool> AppModelSettings::flagValue(const UserDefaults &defaults, const QString &key)
{
    const auto stored = defaults.value(key);
    if (!stored)
        return std::nullopt;
    const QVariant &v = *stored;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    if (v.typeId() == QMetaType::QString)
        return textReadsAsTrue(v.toString());
    return false;
}

std::optional<bool> AppModelSettings::strictBoolValue(const UserDefaults &defaults, const QString &key)
{
    const auto stored = defaults.value(key);
    if (!stored)
        return std::nullopt;
    if (stored->typeId() == QMetaType::Bool)
        return stored->toBool();
    if (isNumber(*stored)) {
        const double d = stored->toDouble();
        if (d == 0)
            return false;
        if (d == 1)
            return true;
    }
    return std::nullopt;
}

std::map<QUuid, std::vector<QUuid>> AppModelSettings::loadCardStacks(const UserDefaults &defaults)
{
    const auto stored = defaults.dictionaryValue(cardStacksKey);
    if (!stored)
        return {};
    // The whole value must have the stored shape: text keys to lists of texts.
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantList)
            return {};
        for (const auto &member : it.value().toList()) {
            if (member.typeId() != QMetaType::QString)
                return {};
        }
    }
    std::map<QUuid, std::vector<QUuid>> stacks;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        const auto stackID = parseUUID(it.key());
        if (!stackID)
            continue;
        std::vector<QUuid> members;
        for (const auto &member : it.value().toList()) {
            if (const auto id = parseUUID(member.toString()))
                members.push_back(*id);
        }
        if (!members.empty())
            stacks[*stackID] = std::move(members);
    }
    return stacks;
}

void AppModelSettings::saveCardStacks()
{
    UserDefaults &defaults = *model().preferences;
    if (cardStacks().empty()) {
        defaults.removeValue(cardStacksKey);
        return;
    }
    QVariantMap stored;
    for (const auto &[front, members] : cardStacks()) {
        QVariantList texts;
        texts.reserve(qsizetype(members.size()));
        for (const QUuid &member : members)
            texts.append(uuidText(member));
        stored.insert(uuidText(front), texts);
    }
    defaults.setValue(cardStacksKey, stored);
}

std::optional<QString> AppModelSettings::regionCountryCode(const QString &localeName)
{
    // "ko_KR", "en-US", "ko_KR@calendar=…": the region follows the language.
    QString name = localeName.section(u'@', 0, 0);
    name.replace(u'-', u'_');
    const QStringList parts = name.split(u'_', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return std::nullopt;
    for (qsizetype i = parts.size() - 1; i >= 1; --i) {
        if (parts[i].size() == 2) {
            if (const auto country = UserCountry::parse(parts[i]))
                return country->rawValue();
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void AppModel::readStartupPreferences()
{
    const UserDefaults &d = *preferences;

    std::optional<QString> country;
    if (const auto text = d.stringValue(userCountryCodeKey)) {
        if (const auto c = UserCountry::parse(*text))
            country = c->rawValue();
    }
    if (!country)
        country = regionCountryCode(m_parameters.localeName);
    userCountryCode.setInitial(country);

    calendarDraftCreatesNote.setInitial(vossel::storedFlagsAllOn({draftCreatesNoteKey, newMemoCalendarEntryKey}, d));
    chatWebSearchEnabled.setInitial(flagValue(d, chatWebSearchKey).value_or(true));
    pimUsesAI.setInitial(flagValue(d, pimUsesAIKey).value_or(true));
    autoTagsEnabled.setInitial(flagValue(d, automaticTagsKey).value_or(true));
    goalProposalsEnabled.setInitial(flagValue(d, goalProposalsKey).value_or(true));
    aiReadingFrequency.setInitial(
        parseRawValue<AIReadingFrequency>(d.stringValue(aiReadingFrequencyKey).value_or(QString()))
            .value_or(AIReadingFrequency::minimal));

    std::map<QString, QString> aliases;
    if (const auto stored = d.dictionaryValue(tagAliasesKey)) {
        for (auto it = stored->begin(); it != stored->end(); ++it) {
            if (it.value().typeId() != QMetaType::QString) {
                aliases.clear();
                break;
            }
            aliases[it.key()] = it.value().toString();
        }
    }
    tagAliases.setInitial(std::move(aliases));

    QStringList pinned;
    if (const auto stored = d.arrayValue(pinnedTagsKey)) {
        for (const auto &v : *stored) {
            if (v.typeId() != QMetaType::QString) {
                pinned.clear();
                break;
            }
            pinned.append(v.toString());
        }
    }
    pinnedTagKeys.setInitial(std::move(pinned));

    cardStacks.setInitial(loadCardStacks(d));
    tagSort.setInitial(d.stringValue(tagSortKey) == QStringLiteral("created") ? SidebarTagSort::created
                                                                              : SidebarTagSort::name);
    tagSortDescending.setInitial(flagValue(d, tagSortDescendingKey).value_or(false));
}

void AppModel::readPanelPreferences()
{
    UserDefaults &d = *preferences;
    const bool resets = m_parameters.resetsPanelVisibility;

    bool visible = resets ? false : strictBoolValue(d, calendarVisibleKey).value_or(false);
    noteSidebarVisible.setInitial(resets ? true : strictBoolValue(d, noteSidebarVisibleKey).value_or(false));

    // The retired "diet" mode is replaced by the mode remembered before it.
    const auto storedMode = d.stringValue(boardSidebarModeKey);
    const QStringList beforeDiet =
        d.stringValue(boardPanelBeforeDietKey).value_or(QString()).split(u'|', Qt::SkipEmptyParts);
    BoardSidebarMode mode = BoardSidebarMode::calendar;
    if (storedMode != QStringLiteral("diet")) {
        mode = parseRawValue<BoardSidebarMode>(storedMode.value_or(QString())).value_or(BoardSidebarMode::calendar);
    } else {
        bool flag = false;
        if (beforeDiet.size() == 2) {
            mode = parseRawValue<BoardSidebarMode>(beforeDiet[0]).value_or(BoardSidebarMode::calendar);
            const auto storedVisible = d.value(calendarVisibleKey);
            flag = storedVisible && storedVisible->typeId() == QMetaType::Bool && storedVisible->toBool()
                   && beforeDiet[1] == QStringLiteral("1");
        }
        visible = resets ? false : flag;
        d.setString(boardSidebarModeKey, rawValue(mode));
        d.setBool(calendarVisibleKey, flag);
    }
    d.removeValue(boardPanelBeforeDietKey);
    d.removeValue(minimapVisibleKey);

    calendarVisible.setInitial(visible);
    boardSidebarMode.setInitial(mode);
    todoMemoSortOrder.setInitial(d.stringValue(todoMemoSortOrderKey) == QStringLiteral("name")
                                     ? TodoMemoSortOrder::name
                                     : TodoMemoSortOrder::manual);
    calendarWidthFraction.setInitial(AppModelPanels::storedBoardSidebarWidthFraction(mode, d));

    double scale = 1.0;
    if (const auto stored = d.doubleValue(sidebarWidthScaleKey); stored && std::isfinite(*stored))
        scale = std::clamp(*stored, 1.0, 2.0);
    sidebarWidthScale.setInitial(scale);
}

} // namespace vossel
