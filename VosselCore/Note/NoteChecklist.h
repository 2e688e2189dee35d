#pragma once

#include "VosselCore/Note/NoteBodyContent.h"
#include "VosselCore/Note/NoteChecklistDocument.h"
#include "VosselCore/Note/NoteChecklistItem.h"

#include <QString>
#include <QStringView>
#include <QUuid>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace vossel {

// The rules of checklists written into memo text. Every "☐" or "☑" of a body is a
// checkbox; an item is anchored to its box by the box's UTF-16 offset. All positions and
// lengths here are UTF-16 units of the body, from 0.
namespace NoteChecklist {

inline constexpr char16_t openBox = u'\u2610';   // item not done
inline constexpr char16_t tickedBox = u'\u2611'; // item done
// The location of a range that was not found (its length is 0).
inline constexpr qsizetype notFound = std::numeric_limits<qsizetype>::max();

constexpr bool isBox(char16_t unit) { return unit == openBox || unit == tickedBox; }
// U+000A…U+000D, U+0085, U+2028, U+2029.
constexpr bool isLineBreakUnit(char16_t unit)
{
    return (unit >= 0x000A && unit <= 0x000D) || unit == 0x0085 || unit == 0x2028 || unit == 0x2029;
}
// An item's text ends at the first box or line-break unit after its box.
constexpr bool isStopUnit(char16_t unit) { return isBox(unit) || isLineBreakUnit(unit); }

// --- reading (never fail, never change their arguments) ---

// Every item points at a box of the body whose glyph matches its state, and no two items
// share an id or an offset. Order and boxes without items are not tested.
bool isValid(const std::vector<NoteChecklistItem> &items, QStringView body);
// The item's text after its box, up to the next stop unit, trimmed of white space (the
// trims stop at surrogates). {notFound, 0} when the offset does not hold a box.
NoteTextRange textRange(const NoteChecklistItem &item, QStringView text);
// The units of textRange; "" when not found.
QString itemText(const NoteChecklistItem &item, QStringView text);
// Whether the item's text is exactly `expected` (UTF-16 units), without building it; an
// item whose range is not found matches only the empty text.
bool itemTextMatches(const NoteChecklistItem &item, QStringView text, QStringView expected);
// The open items' texts in offset order, trimmed, empty ones left out, joined by "\n".
QString unfinishedText(const NoteChecklistDocument &document);

// --- editing: every result holds one item per box, in offset order ---

// Fits the old document's items to a new body. The edit range (UTF-16 units of the old
// body) and its replacement are hints; when they do not describe the change exactly, the
// change is worked out from the two bodies. Items keep their ids through moves; new boxes
// get fresh ids.
NoteChecklistDocument reconcile(const NoteChecklistDocument &old, const QString &newBody,
                                std::optional<NoteTextRange> editRange = std::nullopt,
                                const std::optional<QString> &replacement = std::nullopt);
// Puts "☐ " at the very start of the line holding the position, unless the line's first
// unit after its indentation is a box already (then only normalises the items).
NoteChecklistDocument addingCheckbox(const NoteChecklistDocument &document, std::int64_t utf16Position);
// Removes the box (and one following space) that starts the line after its indentation,
// or puts "☐ " there.
NoteChecklistDocument togglingCheckbox(const NoteChecklistDocument &document, std::int64_t utf16Position);
// Ticks or unticks the item's box. The document comes back unchanged when no item has the
// id or its offset no longer holds a box.
NoteChecklistDocument toggling(const QUuid &itemID, const NoteChecklistDocument &document);

} // namespace NoteChecklist
} // namespace vossel
