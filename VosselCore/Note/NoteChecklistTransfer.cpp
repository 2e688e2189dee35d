#include "VosselCore/Note/NoteChecklistTransfer.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Note/NoteChecklist.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace vossel {

QString NoteChecklistTransferError::text(Case c)
{
    switch (c) {
    case Case::invalidSourceDocument:
    case Case::invalidDestinationDocument:
        return CoreStrings::localized(QStringLiteral("메모의 체크박스 정보가 올바르지 않아 옮기지 못했습니다."));
    case Case::missingItem:
        return CoreStrings::localized(QStringLiteral("옮길 해야 할 일을 찾을 수 없습니다."));
    case Case::destinationCollision:
        return CoreStrings::localized(QStringLiteral("옮길 메모에 같은 해야 할 일 식별자가 이미 있습니다."));
    case Case::sameNote:
        return CoreStrings::localized(QStringLiteral("같은 메모로 해야 할 일을 옮길 수 없습니다."));
    case Case::missingNote:
        return CoreStrings::localized(QStringLiteral("옮길 원본 또는 대상 메모를 찾을 수 없습니다."));
    case Case::preparedDocumentMismatch:
        return CoreStrings::localized(QStringLiteral("옮긴 해야 할 일과 저장할 메모 내용이 일치하지 않습니다."));
    }
    return {};
}

namespace NoteChecklist {

namespace {

using Error = NoteChecklistTransferError;
using Case = NoteChecklistTransferErrorCase;

// Horizontal white space: general category Zs and the tab.
bool isHorizontalWhiteSpace(char32_t c)
{
    return c == 0x0009 || text::generalCategory(c) == U_SPACE_SEPARATOR;
}

// The first line terminator of the text: LF, VT, FF, CR LF, CR, NEL, LS or PS.
std::optional<QString> firstTerminator(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (!isLineBreakUnit(unit))
            continue;
        if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            return QStringLiteral("\r\n");
        return QString(QChar(unit));
    }
    return std::nullopt;
}

} // namespace

NoteChecklistTransferResult transfer(const QUuid &itemID, const NoteChecklistDocument &source,
                                     const NoteChecklistDocument &destination)
{
    if (!isValid(source.items, source.body))
        throw Error(Case::invalidSourceDocument);
    if (!isValid(destination.items, destination.body))
        throw Error(Case::invalidDestinationDocument);
    const auto moved = std::find_if(source.items.begin(), source.items.end(),
                                    [&](const NoteChecklistItem &i) { return i.id == itemID; });
    if (moved == source.items.end())
        throw Error(Case::missingItem);
    if (std::any_of(destination.items.begin(), destination.items.end(),
                    [&](const NoteChecklistItem &i) { return i.id == itemID; }))
        throw Error(Case::destinationCollision);

    const QStringView s = source.body;
    const qsizetype j = qsizetype(moved->offset); // valid: on a box of the source
    qsizetype k = j + 1;
    while (k < s.size() && !isStopUnit(s[k].unicode()))
        ++k;
    const QString movedText = s.mid(j, k - j).toString();

    qsizetype lineStart = j;
    while (lineStart > 0 && !isLineBreakUnit(s[lineStart - 1].unicode()))
        --lineStart;
    const std::vector<char32_t> before = text::scalars(s.mid(lineStart, j - lineStart));
    const bool onlyIndentation = std::all_of(before.begin(), before.end(), isHorizontalWhiteSpace);
    qsizetype removeStart = j;
    qsizetype removeEnd = k;
    if (onlyIndentation) {
        if (k == s.size()) {
            removeStart = lineStart; // the line break before the line stays
        } else if (!isBox(s[k].unicode())) {
            removeStart = lineStart;
            removeEnd = (s[k] == u'\r' && k + 1 < s.size() && s[k + 1] == u'\n') ? k + 2 : k + 1;
        }
    }
    const qsizetype removed = removeEnd - removeStart;

    NoteChecklistDocument newSource;
    newSource.body = source.body;
    newSource.body.remove(removeStart, removed);
    for (auto it = source.items.begin(); it != source.items.end(); ++it) {
        if (it == moved)
            continue;
        NoteChecklistItem item = *it;
        if (item.offset >= removeEnd)
            item.offset -= removed;
        newSource.items.push_back(item);
    }

    const QStringView d = destination.body;
    QString separator;
    if (!d.isEmpty() && !isLineBreakUnit(d.back().unicode()))
        separator = firstTerminator(d).value_or(firstTerminator(s).value_or(QStringLiteral("\n")));

    NoteChecklistDocument newDestination;
    newDestination.body = destination.body + separator + movedText;
    newDestination.items = destination.items;
    newDestination.items.push_back({itemID, std::int64_t(d.size() + separator.size()), moved->isCompleted});

    if (!isValid(newSource.items, newSource.body))
        throw Error(Case::invalidSourceDocument);
    if (!isValid(newDestination.items, newDestination.body))
        throw Error(Case::invalidDestinationDocument);
    return {itemID, std::move(newSource), std::move(newDestination)};
}

void checkPreparedTransfer(const NoteChecklistTransferResult &result, const Note &source, const Note &destination)
{
    if (source.id == destination.id)
        throw Error(Case::sameNote);
    static const std::vector<NoteChecklistItem> none;
    const auto &sourceItems = source.checklist ? *source.checklist : none;
    const auto &destinationItems = destination.checklist ? *destination.checklist : none;
    const auto hasID = [&](const NoteChecklistItem &i) { return i.id == result.itemID; };
    if (source.body != result.source.body || destination.body != result.destination.body
        || sourceItems != result.source.items || destinationItems != result.destination.items
        || std::any_of(sourceItems.begin(), sourceItems.end(), hasID)
        || std::count_if(destinationItems.begin(), destinationItems.end(), hasID) != 1)
        throw Error(Case::preparedDocumentMismatch);
    if (!isValid(sourceItems, source.body))
        throw Error(Case::invalidSourceDocument);
    if (!isValid(destinationItems, destination.body))
        throw Error(Case::invalidDestinationDocument);
}

} // namespace NoteChecklist
} // namespace vossel
