#pragma once

#include "VosselCore/Note/NoteColor.h"
#include "vossel/CanvasConversion/CanvasFileConversion.h"

#include <QDateTime>

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vossel {

// A bookshelf as a menu offers it.
struct CanvasShelfOption
{
    QUuid id;
    QString name;
    bool isFull = false;
    friend bool operator==(const CanvasShelfOption &, const CanvasShelfOption &) = default;
};

using CanvasNamedID = std::pair<QUuid, QString>;

// Where a card's file lives, and so what the menu can do with it.
enum class CanvasFileShelf { elsewhere, reveal, moveToICloudDrive, store };

// What the card context menu may do, as the canvas fills it on every pass: plain lists and
// closures; an empty closure means the entry is not offered.
struct CanvasCardContextMenuActions
{
    bool canWrite = false;
    std::vector<CanvasNamedID> moveDestinations;
    std::set<QUuid> imageNoteIDs;
    std::set<QUuid> pdfNoteIDs;
    std::set<QUuid> fileNoteIDs;
    std::vector<CanvasNamedID> archiveFolders;

    std::function<std::optional<QString>(const QUuid &)> fileOpenerName;
    std::function<void(const QUuid &)> removeFromSchedule;
    std::function<void(const QUuid &)> edit;
    std::function<bool(const QUuid &)> isSecureCard;
    std::function<void(const QUuid &)> convertToSecureCard;
    std::function<bool(const QUuid &)> hidesMemoWindow;
    std::function<bool(const QUuid &)> isLocked;
    std::function<void(const QUuid &, bool)> setLocked;
    std::function<void(const QUuid &)> open;
    std::function<void(const QUuid &)> archive;
    std::function<void(const QUuid &, const QUuid &)> move;
    std::function<void(const QUuid &)> merge;
    std::function<std::optional<NoteColor>(const QUuid &)> noteColor;
    std::function<void(const QUuid &, NoteColor)> changeColor;
    std::function<QString(const QUuid &)> copyChecklist;
    std::function<bool(const QUuid &)> isCardStack;
    std::function<bool(const QUuid &)> hasLinkedMemos;
    std::function<void(const QUuid &)> toggleCardStack;
    std::function<QString(const QUuid &)> copyNoteText;
    std::function<void(const QUuid &, const QUuid &)> archiveInto;
    std::function<std::optional<std::vector<CanvasShelfOption>>(const QUuid &)> shelfOptions;
    std::function<void(const QUuid &)> deleteSecureCard;

    // The remaining entries of the full menu; each stays empty until the canvas offers it.
    std::function<void(const QUuid &)> exportAttachment;
    std::function<std::optional<CanvasFileShelf>(const QUuid &)> fileShelf;
    std::function<void(const QUuid &)> storeFile;
    std::function<void(const QUuid &)> moveFileToICloudDrive;
    std::function<void(const QUuid &)> revealFile;
    std::function<std::vector<CanvasFileConversion>(const QUuid &)> fileConversions;
    std::function<void(const QUuid &, const CanvasFileConversion &)> convertFile;
    std::function<void(const QUuid &)> sendToCanvas;
    std::function<std::optional<QString>()> sendToCanvasName;
    std::function<void(const QUuid &)> secureCardSettings;
    std::function<bool(const QUuid &)> canConvertToSecureCard;
    std::function<std::optional<QDateTime>(const QUuid &)> mealTime;
    std::function<void(const QUuid &, const QDateTime &)> setMealTime;
    std::function<void(const QUuid &)> finishMealTime;
    std::function<void(const QUuid &)> copyImage;
    std::function<void(const QUuid &)> openOriginalImage;
    std::function<void(const QUuid &)> openPDF;
    std::function<bool(const QUuid &)> isPlayable;
    std::function<bool(const QUuid &)> isPlaying;
    std::function<void(const QUuid &)> play;
    std::function<bool(const QUuid &)> opensInPreview;
    std::function<void(const QUuid &)> openInPreview;
    std::function<void(const QUuid &)> moveToNewCanvas;
    std::function<void(const QUuid &)> addToCalendar;
    std::function<void(const QUuid &)> archiveIntoNewFolder;
    std::function<void(const QUuid &, const std::optional<QUuid> &)> shelve;
    // Called when the chosen bookshelf is full; the memo is not shelved.
    std::function<void(const CanvasShelfOption &)> showFullShelfAlert;
};

// What the shelf layer may do with the shelves of the shown canvas.
struct CanvasShelfActions
{
    bool canWrite = false;
    std::vector<CanvasShelfOption> shelves;
    std::function<void(const QUuid &)> open;
    std::function<void(const QUuid &)> unshelve;
    std::function<void(const QUuid &, const std::optional<QUuid> &)> reshelve;
    std::function<void(const QUuid &)> addBook;
    std::function<void(const QUuid &)> deleteBook;
    std::function<QString(const QUuid &)> bookDetail;
    std::vector<CanvasNamedID> otherCanvases;
};

// A shelf of the canvas as the layer draws it: its frame and the books standing on it,
// each with its spine's frame relative to the shelf.
struct CanvasShelfPresentation
{
    QUuid id;
    QString name;
    QRectF frame;
    std::vector<std::pair<QUuid, QRectF>> spines;
    bool isFull = false;
    bool isPinned = false;
};

} // namespace vossel
