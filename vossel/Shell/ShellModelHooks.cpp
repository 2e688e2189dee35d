#include "vossel/Shell/ShellModelHooks.h"

#include "VosselCore/Base/Date.h"
#include "VosselCore/Store/NoteStore.h"
#include "vossel/App/AppModel.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcShellHooks, "vossel.shell")

namespace vossel {

namespace {

// --- Stand-ins of model members that other work brings; each is replaced at merge by
// --- binding the real member below.

// Memo window size: the two-number array under "vossel.noteWindowContentSize", else a valid
// height under the earlier key with width 430.
constexpr double minimumWidth = 430, minimumHeight = 450, maximumSide = 20000;
const QString windowSizeKey = QStringLiteral("vossel.noteWindowContentSize");
const QString earlierWindowSizeKey = QStringLiteral("Wembi.noteWindowContentSize");

bool validWidth(double w)
{
    return std::isfinite(w) && w >= minimumWidth && w <= maximumSide;
}
bool validHeight(double h)
{
    return std::isfinite(h) && h >= minimumHeight && h <= maximumSide;
}

std::optional<QSizeF> storedWindowSize(const UserDefaults &defaults)
{
    if (const auto list = defaults.arrayValue(windowSizeKey)) {
        if (list->size() != 2)
            return std::nullopt;
        bool okW = false, okH = false;
        const double w = list->at(0).toDouble(&okW), h = list->at(1).toDouble(&okH);
        if (okW && okH && validWidth(w) && validHeight(h))
            return QSizeF(w, h);
        return std::nullopt;
    }
    if (const auto h = defaults.doubleValue(earlierWindowSizeKey); h && validHeight(*h))
        return QSizeF(minimumWidth, *h);
    return std::nullopt;
}

void storeWindowSize(UserDefaults &defaults, QSizeF size)
{
    if (!validWidth(size.width()) || !validHeight(size.height()))
        return;
    if (storedWindowSize(defaults) == size)
        return;
    defaults.setValue(windowSizeKey, QVariantList{size.width(), size.height()});
}

// A new empty memo on the selected canvas, stored and put at the front of the list.
std::optional<QUuid> createMemo(AppModel &model, const QString &body)
{
    if (!model.store)
        return std::nullopt;
    Note note;
    note.id = QUuid::createUuid();
    note.createdAt = note.updatedAt = Date::now();
    note.canvasID = model.selectedCanvasID();
    note.body = body;
    try {
        model.store->save(note);
    } catch (const std::exception &error) {
        model.reportActionError(QStringLiteral("메모를 만들지 못했어요. "), error);
        return std::nullopt;
    }
    model.changeNotes([&](std::vector<Note> &notes) { notes.insert(notes.begin(), note); });
    return note.id;
}

} // namespace

ShellModelHooks bindShellModelHooks(AppModel &model)
{
    AppModel *m = &model;
    ShellModelHooks h;
    h.note = [m](const QUuid &id) { return m->note(id); };
    h.notes = [m] { return m->notes(); };
    h.suggestionNotes = [m] { return m->suggestionNotes; };
    h.dirtyIDs = [m] { return m->dirtyIDs; };
    h.store = [m] { return m->store != nullptr; };
    h.preferences = [m] { return m->preferences; };
    h.libraryDestination = [m] { return m->libraryDestination(); };
    h.globalShortcutError = [m] { return m->globalShortcutError(); };
    h.setGlobalShortcutError = [m](const std::optional<QString> &text) {
        if (m->globalShortcutError() != text)
            m->globalShortcutError = text;
    };
    h.setActionError = [m](const std::optional<QString> &text) { m->actionError = text; };
    h.hideMinimap = [m] { m->hideMinimap(); };
    h.selectNote = [m](const std::optional<QUuid> &id) { m->selectNote(id); };
    h.clearSelectedTag = [m] {
        const auto old = m->selectedTag();
        m->selectedTag = std::nullopt;
        m->selectedTagDidChange(old);
    };
    h.markDirty = [m](const QUuid &id) { m->dirtyIDs.insert(id); };
    h.selectedArchiveFolderID = [m] { return std::optional<QUuid>(m->selectedArchiveFolderID()); };

    // Stand-ins until the model's own members arrive.
    h.saveNote = [m](const QUuid &id) {
        if (!m->store)
            return false;
        if (const auto note = m->note(id)) {
            try {
                m->store->save(*note);
            } catch (const std::exception &error) {
                qCWarning(lcShellHooks) << "saving a memo failed:" << error.what();
                return false;
            }
        }
        m->dirtyIDs.erase(id);
        return true;
    };
    h.setNoteBody = [m](const QUuid &id, const QString &body) {
        m->changeNotes([&](std::vector<Note> &notes) {
            for (Note &n : notes)
                if (n.id == id) {
                    n.body = body;
                    n.updatedAt = Date::now();
                }
        });
        m->dirtyIDs.insert(id);
    };
    h.noteWindowContentSize = [m] { return storedWindowSize(*m->preferences); };
    h.setNoteWindowContentSize = [m](QSizeF size) { storeWindowSize(*m->preferences, size); };
    h.nextNoteSlot = [m](bool) { return createMemo(*m, QString()); };
    // The model decides between the canvas on screen (a card) and a memo window.
    h.newMemoFromCommand = [m] { m->newMemoFromCommand(); };
    h.createTextMemo = [m](const QString &text) { return createMemo(*m, text); };
    h.unpinNote = [m](const QUuid &id) {
        auto note = m->note(id);
        if (!note || !note->isPinned || !m->store)
            return;
        note->isPinned = false;
        try {
            m->store->save(*note);
        } catch (const std::exception &error) {
            qCWarning(lcShellHooks) << "unpinning failed:" << error.what();
            return;
        }
        m->changeNotes([&](std::vector<Note> &notes) {
            for (Note &n : notes)
                if (n.id == id)
                    n.isPinned = false;
        });
    };
    h.showLibrary = [m](LibraryDestination destination) {
        m->libraryDestination = destination;
        m->search = QString();
    };
    h.createVideoMemo = [m](const YouTubeVideo &video, const QString &title, const QUuid &id,
                            std::optional<QPointF> position) {
        return m->createVideoMemo(video, title, id,
                                  position ? std::optional<NoteCanvasPosition>(NoteCanvasPosition{position->x(), position->y()})
                                           : std::nullopt);
    };
    h.setSearch = [m](const QString &text) {
        if (m->search() != text)
            m->search = text;
    };
    return h;
}

} // namespace vossel
