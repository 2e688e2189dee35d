#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/FileSystemError.h"
#include "VosselCore/Database/NoteRepositoryLocation.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "VosselCore/Store/NoteStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vossel {

Q_LOGGING_CATEGORY(logAppStore, "vossel.store")

namespace {

// Makes `folder` and every missing folder above it with mode 0700.
void makePrivateFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList missing;
    QString cursor = path;
    while (!cursor.isEmpty() && !QFileInfo::exists(cursor)) {
        missing.prepend(cursor);
        const QString parent = QFileInfo(cursor).path();
        if (parent == cursor)
            break;
        cursor = parent;
    }
    for (const auto &step : missing) {
        const QByteArray encoded = QFile::encodeName(step);
        if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
            throw FileSystemError::fromErrno(step, errno);
    }
    if (!QFileInfo(path).isDir())
        throw FileSystemError(path, QStringLiteral("not a folder"));
}

// Whether a's canonical text sorts before b's: the text is the fields in order as fixed-width
// hexadecimal, so comparing the fields compares the texts without building them.
bool idTextPrecedes(const QUuid &a, const QUuid &b)
{
    if (a.data1 != b.data1)
        return a.data1 < b.data1;
    if (a.data2 != b.data2)
        return a.data2 < b.data2;
    if (a.data3 != b.data3)
        return a.data3 < b.data3;
    return std::memcmp(a.data4, b.data4, sizeof a.data4) < 0;
}

} // namespace

QString AppModelStorage::descriptionOf(const std::exception &error)
{
    if (const auto *known = dynamic_cast<const VosselError *>(&error))
        return known->userText();
    return QString::fromUtf8(error.what());
}

AppModelStorage::AppModelStorage() = default;
AppModelStorage::~AppModelStorage() = default;

QString AppModelStorage::databasePath() const
{
    return dataDirectory + u'/' + databaseFileName;
}

void AppModelStorage::reportActionError(const QString &lead, const std::exception &error)
{
    actionError = lead + descriptionOf(error);
}

void AppModelStorage::openStore()
{
    assertMainThread();
    AppModel &m = model();
    const auto fail = [this](const std::exception &error) {
        const QString text = storageFailureLead + descriptionOf(error);
        qCWarning(logAppStore) << "the library did not open:" << text;
        storageError = text;
    };

    // Steps that only read: nothing is published until they all succeeded.
    std::unique_ptr<NoteStore> opened;
    std::vector<Note> notes;
    std::map<QUuid, YouTubeVideo> videos;
    std::vector<NoteScheduleEvent> events;
    std::vector<QUuid> todoOrder;
    std::set<QUuid> withoutCanvasOrigin;
    std::vector<MemoCanvas> firstCanvases;
    try {
        if (requiresExistingRepository) {
            if (!repositorySelectionIsValid)
                throw NoteRepositoryLocationError(NoteRepositoryLocationError::Case::invalidDirectory);
            NoteRepositoryLocation::requireExistingDatabase(dataDirectory);
        } else {
            makePrivateFolder(dataDirectory);
        }

        if (const auto &backUp = m.parameters().backUpBeforeOpening)
            backUp(dataDirectory, *preferences);
        else
            RepositoryBackupController::backUpBeforeOpening(dataDirectory, *preferences);

        opened = std::make_unique<NoteStore>(databasePath(), 0, !requiresExistingRepository);

        const auto wembiDataDir = environment.find(QStringLiteral("WEMBI_DATA_DIR"));
        if (wembiDataDir == environment.end() || wembiDataDir->second.isEmpty()) {
            if (const auto &import = m.parameters().applyPendingImport)
                import(*opened, dataDirectory);
        }

        notes = opened->notes();
        for (const auto &note : notes) {
            if (auto video = YouTubeVideo::first(note.body))
                videos.emplace(note.id, *video);
        }
        for (auto &note : notes) {
            if (!note.secureCard)
                NoteTagRules::updateAttachmentTags(videos.contains(note.id), note);
        }

        events = opened->scheduleEventsIncludingDismissed();
        todoOrder = opened->todoOrder();
        firstCanvases = opened->canvases();
        withoutCanvasOrigin = opened->noteIDsWithoutCanvasOrigin();
        m.goals().reload(*opened);
    } catch (const std::exception &error) {
        fail(error);
        return;
    }

    // From here on the store serves the loaders below. It stays the model's only when the
    // canvases load too: a library whose memos loaded but whose canvases, to-dos and
    // schedules did not must not take edits, or a save would write an empty to-do order
    // over the stored one.
    store = std::move(opened);
    m.goalProposals().store = store.get();
    m.goalProposals().reload();

    m.tagCatalog.replace(notes);
    m.setNotes(std::move(notes));
    m.notesWithoutCanvasOrigin = std::move(withoutCanvasOrigin);
    {
        std::vector<MemoCanvas> retired;
        for (const auto &canvas : firstCanvases) {
            if (canvas.deletedAt)
                retired.push_back(canvas);
        }
        m.retiredCanvases = std::move(retired);
    }

    m.reloadArchiveFolders();
    m.loadScheduleCanvases();
    m.renameLegacyScheduleCanvases();
    m.loadIndexCards();
    m.reloadBookshelves();
    m.reloadNoteBooks();
    m.loadRecentMemoMarks(true);

    std::vector<MemoCanvas> allCanvases;
    try {
        allCanvases = store->canvases();
    } catch (const std::exception &error) {
        discardPartialLoad();
        fail(error);
        return;
    }

    std::vector<MemoCanvas> live;
    for (const auto &canvas : allCanvases) {
        if (!canvas.deletedAt)
            live.push_back(canvas);
    }
    {
        MemoCanvasState state = m.canvasState();
        state.reload(live, m.notes());
        m.setCanvasState(std::move(state));
    }
    m.restoreInboxCanvasID(allCanvases);
    m.canvases = m.canvasState().canvases;
    m.canvasesDidChange();

    const QUuid previous = m.selectedCanvasID();
    m.selectedCanvasID = m.canvasState().selectedCanvasID;
    m.recordRecentCanvas(previous);

    if (m.inboxCanvasID && *m.inboxCanvasID == m.selectedCanvasID() && !m.visibleCanvases.empty()) {
        const QUuid before = m.selectedCanvasID();
        const QUuid first = m.visibleCanvases.front().id;
        MemoCanvasState state = m.canvasState();
        state.selectCanvas(first);
        m.setCanvasState(std::move(state));
        m.selectedCanvasID = first;
        m.recordRecentCanvas(before);
    }

    m.reloadArchiveFiling();
    m.setKnownVideos(std::move(videos));

    {
        // Only memos with items give to-dos: sort pointers to those, not copies of all memos.
        std::vector<const Note *> byCreation;
        for (const Note &note : m.notes())
            if (note.checklist && !note.checklist->empty())
                byCreation.push_back(&note);
        std::stable_sort(byCreation.begin(), byCreation.end(), [](const Note *a, const Note *b) {
            if (a->createdAt != b->createdAt)
                return a->createdAt < b->createdAt;
            return idTextPrecedes(a->id, b->id);
        });
        m.todoProjection.rebuild(byCreation, todoOrder);
        m.refreshTodoProjection();
    }

    {
        const auto before = std::exchange(m.calendarEvents, events);
        m.updateCalendarEvents(before);
    }

    {
        auto selected = m.canvasState().rememberedNoteID(m.selectedCanvasID());
        if (!selected)
            selected = m.firstNote(m.selectedCanvasID());
        m.selectNote(selected);
    }

    storageError = std::nullopt;
    m.loadConnections();

    if (m.savedCalendarEventsDidReload) {
        std::vector<NoteScheduleEvent> undismissed;
        for (const auto &event : events) {
            if (!event.dismissedAt)
                undismissed.push_back(event);
        }
        m.savedCalendarEventsDidReload(undismissed);
    }

    if (!dataDirectoryOverride) {
        m.canvasCloudSync().start();
        m.repositoryBackup().startAutomaticBackups();
    }

    m.loadOrganizationMarks();
    m.restoreIdleThinkingQueue();
}

void AppModelStorage::discardPartialLoad()
{
    AppModel &m = model();
    if (m.hasGoalProposals())
        m.goalProposals().store = nullptr;
    m.tagCatalog.replace({});
    m.setNotes({});
    m.notesWithoutCanvasOrigin.clear();
    m.retiredCanvases = {};
    m.archiveFolders = {};
    m.scheduleCardIndexes.clear();
    m.scheduleCanvasIDs = {};
    m.indexCardIDs.clear();
    m.lockedCardIDs = {};
    m.noteBooks = {};
    store.reset();
}

} // namespace vossel
