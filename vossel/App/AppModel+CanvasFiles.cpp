#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Store/NoteStore.h"
#include "VosselCore/Sync/CanvasFileLocation.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QThreadPool>
#include <QUrl>

namespace vossel {

namespace {

// The result of store work done away from the main thread.
template<typename T>
struct Outcome
{
    std::optional<T> value;
    QString failure;
};

// The memos whose linked file belongs to the application.
QStringList convertedFileNotes(const UserDefaults &defaults, const QString &key)
{
    QStringList ids;
    for (const auto &v : defaults.arrayValue(key).value_or(QVariantList())) {
        if (v.typeId() == QMetaType::QString)
            ids << v.toString();
    }
    return ids;
}

void setConvertedFileNotes(UserDefaults &defaults, const QString &key, const QStringList &ids)
{
    QVariantList list;
    for (const auto &id : ids)
        list << id;
    defaults.setValue(key, list);
}

QString describe(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const VosselError *>(&error))
        return e->userText();
    return QString::fromUtf8(error.what());
}

} // namespace

void AppModelCanvasOperations::background(std::function<void()> work)
{
    if (canvasServices.runInBackground)
        canvasServices.runInBackground(std::move(work));
    else
        QThreadPool::globalInstance()->start(std::move(work));
}

QString AppModelCanvasOperations::cloudDriveRoot() const
{
    return model().preferences->stringValue(cloudDriveFolderKey).value_or(QString());
}

std::optional<QString> AppModelCanvasOperations::resolvedFilePath(const QUuid &noteID) const
{
    const auto note = model().note(noteID);
    if (!note || !note->file)
        return std::nullopt;
    return CanvasFileLocation::resolvedPath(*note->file, model().dataDirectory);
}

std::optional<AppModelCanvasOperations::CanvasFileShelf> AppModelCanvasOperations::fileShelf(const QUuid &noteID) const
{
    const auto note = model().note(noteID);
    if (!note || !note->file)
        return std::nullopt;
    const auto &link = note->file->linkPath;
    if (link && link->isEmpty())
        return CanvasFileShelf::elsewhere;
    if (link)
        return CanvasFileLocation::cloudDrivePath(*link, cloudDriveRoot()) ? CanvasFileShelf::reveal
                                                                            : CanvasFileShelf::store;
    // No cloud-drive folder set: the stored file can only be shown.
    const QString root = cloudDriveRoot();
    return !root.isEmpty() && QFileInfo(root).isDir() ? CanvasFileShelf::moveToCloudDrive : CanvasFileShelf::reveal;
}

void AppModelCanvasOperations::mergeFileRecord(const QUuid &noteID, const CanvasFile &file)
{
    AppModel &m = model();
    if (!m.note(noteID))
        return;
    m.changeNotes([&](NoteList &notes) { notes.updateID(noteID, [&](Note &n) { n.file = file; }); });
    ++m.canvasLayoutGeneration;
}

void AppModelCanvasOperations::addCanvasFile(const QUuid &canvasID, const QString &sourcePath, double x, double y,
                                             bool links, std::function<void(const Note &)> completion)
{
    assertMainThread();
    const QString databasePath = model().databasePath();
    QPointer<AppModel> target(&model());
    background([=] {
        Outcome<Note> outcome;
        try {
            // Opened without creating: a data folder switched away meanwhile must not gain
            // an empty library.
            NoteStore store(databasePath, 3000, false);
            outcome.value = store.addCanvasFile(canvasID, sourcePath, x, y, links);
        } catch (const std::exception &error) {
            outcome.failure = describe(error);
        }
        QMetaObject::invokeMethod(
            target.data(),
            [=] {
                if (!target)
                    return;
                AppModel &m = *target;
                if (!outcome.value) {
                    m.actionError = QStringLiteral("파일을 넣지 못했어요. ") + outcome.failure;
                    return;
                }
                const Note &note = *outcome.value;
                if (m.databasePath() != databasePath
                    || std::none_of(m.canvases().begin(), m.canvases().end(),
                                    [&](const MemoCanvas &c) { return c.id == canvasID; }))
                    return;
                m.tagCatalog.update(note);
                MemoCanvasState state = m.canvasState();
                state.noteDidChange(note);
                m.setCanvasState(std::move(state));
                m.changeNotes([&](NoteList &notes) { notes.insert(notes.begin(), note); });
                ++m.canvasLayoutGeneration;
                if (m.selectedCanvasID() == canvasID) {
                    m.libraryDestination = LibraryDestination::canvas;
                    m.search = QString();
                    const auto oldTag = m.selectedTag();
                    m.selectedTag = std::nullopt;
                    m.selectedTagDidChange(oldTag);
                    m.selectNote(note.id);
                }
                if (completion)
                    completion(note);
            },
            Qt::QueuedConnection);
    });
}

void AppModelCanvasOperations::moveCanvasFileToCloudDrive(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!m.store || !note || !note->file)
        return;
    const CanvasFile file = *note->file;
    const QString root = cloudDriveRoot();
    if (file.linkPath && (file.linkPath->isEmpty() || CanvasFileLocation::cloudDrivePath(*file.linkPath, root)))
        return;
    if (!m.preferences->boolValue(cloudDriveMoveNoticeKey).value_or(false)) {
        std::optional<bool> answer;
        if (canvasServices.confirmCloudDriveMove) {
            answer = canvasServices.confirmCloudDriveMove(file.filename);
        } else {
            QMessageBox box(QMessageBox::Question, QStringLiteral("파일을 클라우드 드라이브로 옮길까요?"),
                            QStringLiteral("파일을 클라우드 드라이브로 옮길까요?"));
            box.setInformativeText(file.filename
                                   + QStringLiteral("을(를) 클라우드 드라이브의 vossel 폴더로 옮겨요. 원래 폴더에는 남지 "
                                                    "않고, 같은 계정의 다른 컴퓨터에서도 이 카드로 열 수 있어요."));
            QPushButton *move = box.addButton(QStringLiteral("옮기기"), QMessageBox::AcceptRole);
            box.addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
            auto *again = new QCheckBox(QStringLiteral("다시 묻지 않기"), &box);
            box.setCheckBox(again);
            box.exec();
            if (box.clickedButton() == move)
                answer = again->isChecked();
        }
        if (!answer)
            return;
        if (*answer)
            m.preferences->setBool(cloudDriveMoveNoticeKey, true);
    }
    const bool wasStored = !file.linkPath;
    updateFileRecordInBackground(
        noteID, QStringLiteral("클라우드 드라이브로 옮기지 못했어요. "),
        [noteID, root](NoteStore &store) { return store.moveCanvasFileToCloudDrive(noteID, root); },
        [noteID, wasStored](AppModel &m) {
            if (wasStored) {
                // The moved file is the application's: deleting the memo deletes it too.
                QStringList converted = convertedFileNotes(*m.preferences, convertedFileNotesKey);
                if (!converted.contains(uuidText(noteID)))
                    converted << uuidText(noteID);
                setConvertedFileNotes(*m.preferences, convertedFileNotesKey, converted);
            }
        },
        true);
}

void AppModelCanvasOperations::storeLinkedCanvasFile(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!m.store || !note || !note->file || !note->file->linkPath)
        return;
    updateFileRecordInBackground(noteID, QStringLiteral("저장소에 저장하지 못했어요. "),
                                 [noteID](NoteStore &store) { return store.storeLinkedCanvasFile(noteID); }, {}, false);
}

void AppModelCanvasOperations::updateFileRecordInBackground(const QUuid &noteID, const QString &failureLead,
                                                            std::function<CanvasFile(NoteStore &)> work,
                                                            std::function<void(AppModel &)> succeeded, bool syncs)
{
    const QString databasePath = model().databasePath();
    QPointer<AppModel> target(&model());
    background([=] {
        Outcome<CanvasFile> outcome;
        try {
            NoteStore store(databasePath, 3000, false);
            outcome.value = work(store);
        } catch (const std::exception &error) {
            outcome.failure = describe(error);
        }
        QMetaObject::invokeMethod(
            target.data(),
            [=] {
                if (!target)
                    return;
                AppModel &m = *target;
                if (!outcome.value) {
                    m.actionError = failureLead + outcome.failure;
                    return;
                }
                if (succeeded)
                    succeeded(m);
                if (m.databasePath() != databasePath)
                    return;
                m.mergeFileRecord(noteID, *outcome.value);
                if (syncs)
                    m.startCanvasSync();
            },
            Qt::QueuedConnection);
    });
}

std::optional<QString> AppModelCanvasOperations::openableFilePath(const QUuid &noteID)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note || !note->file)
        return std::nullopt;
    const auto report = [&](CanvasFileErrorCase c) { m.actionError = CanvasFileError(c).userText(); };
    if (note->file->linkPath && note->file->linkPath->isEmpty()) {
        report(CanvasFileErrorCase::elsewhere);
        return std::nullopt;
    }
    const auto path = resolvedFilePath(noteID);
    if (!path || !QFileInfo::exists(*path)) {
        report(note->file->linkPath ? CanvasFileErrorCase::linkMissing : CanvasFileErrorCase::missing);
        return std::nullopt;
    }
    refreshCanvasFileLink(noteID, *path);
    return path;
}

void AppModelCanvasOperations::refreshCanvasFileLink(const QUuid &noteID, const QString &path)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note || !note->file || !note->file->linkPath || note->file->linkPath->isEmpty())
        return;
    if (QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == *note->file->linkPath || !m.store)
        return;
    try {
        m.store->refreshCanvasFileLink(noteID, path);
        const auto files = m.store->readCanvasFiles();
        const auto found = files.find(noteID);
        if (found == files.end())
            return;
        mergeFileRecord(noteID, found->second);
        startCanvasSync();
    } catch (const std::exception &) {
    }
}

void AppModelCanvasOperations::revealCanvasFile(const QUuid &noteID)
{
    const auto path = resolvedFilePath(noteID);
    if (!path)
        return;
    if (!QFileInfo::exists(*path)) {
        model().actionError = CanvasFileError(CanvasFileErrorCase::missing).userText();
        return;
    }
    if (canvasServices.revealFile) {
        canvasServices.revealFile(*path);
        return;
    }
    // The desktop's file manager service selects the file; without it the folder opens.
    const QStringList arguments = {QStringLiteral("--session"), QStringLiteral("--type=method_call"),
                                   QStringLiteral("--dest=org.freedesktop.FileManager1"),
                                   QStringLiteral("/org/freedesktop/FileManager1"),
                                   QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                                   QStringLiteral("array:string:") + QUrl::fromLocalFile(*path).toString(QUrl::FullyEncoded),
                                   QStringLiteral("string:")};
    if (!QProcess::startDetached(QStringLiteral("dbus-send"), arguments))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(*path).absolutePath()));
}

bool AppModelCanvasOperations::runsWhenOpened(const QString &path)
{
    const QFileInfo info(path);
    static const QStringList runnable = {QStringLiteral("desktop"), QStringLiteral("sh"), QStringLiteral("bash"),
                                         QStringLiteral("zsh"), QStringLiteral("py"), QStringLiteral("pl"),
                                         QStringLiteral("rb"), QStringLiteral("jar"), QStringLiteral("appimage"),
                                         QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("exe"),
                                         QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("com"),
                                         QStringLiteral("command"), QStringLiteral("deb"), QStringLiteral("rpm")};
    if (info.isExecutable() || runnable.contains(info.suffix().toLower()))
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    for (const char *kind : {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
                             "application/x-desktop", "text/x-script", "application/x-ms-dos-executable"}) {
        if (type.inherits(QString::fromLatin1(kind)))
            return true;
    }
    return false;
}

void AppModelCanvasOperations::openCanvasFile(const QUuid &noteID)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    const auto path = resolvedFilePath(noteID);
    if (!note || !path)
        return;
    const auto &link = note->file->linkPath;
    if (link && link->isEmpty()) {
        m.actionError = CanvasFileError(CanvasFileErrorCase::elsewhere).userText();
        return;
    }
    if (!QFileInfo::exists(*path)) {
        if (link && CanvasFileLocation::cloudDrivePath(*link, cloudDriveRoot()))
            m.actionError = QStringLiteral("클라우드 드라이브에서 이 파일이 아직 내려오지 않았어요. 잠시 뒤 다시 열어 보세요.");
        else
            m.actionError =
                CanvasFileError(link ? CanvasFileErrorCase::linkMissing : CanvasFileErrorCase::missing).userText();
        return;
    }
    refreshCanvasFileLink(noteID, *path);
    // A file that would run is shown, never started.
    if (runsWhenOpened(*path)) {
        revealCanvasFile(noteID);
        return;
    }
    if (canvasServices.openFile)
        canvasServices.openFile(*path);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(*path)))
        revealCanvasFile(noteID);
}

void AppModelCanvasOperations::exportCanvasFile(const QUuid &noteID)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note || !note->file)
        return;
    const auto destination = canvasServices.chooseExportDestination
        ? canvasServices.chooseExportDestination(note->file->filename)
        : [&]() -> std::optional<QString> {
              const QString chosen = QFileDialog::getSaveFileName(nullptr, QStringLiteral("파일 내보내기"),
                                                                  note->file->filename);
              return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
          }();
    if (!destination)
        return;
    const auto source = resolvedFilePath(noteID);
    QPointer<AppModel> target(&m);
    const QString to = *destination;
    background([=] {
        QString failure;
        if (!source || !QFileInfo::exists(*source)) {
            failure = CanvasFileError(CanvasFileErrorCase::missing).userText();
        } else {
            // Written beside the destination and renamed over it at the end, so a failed copy
            // leaves an existing file as it was.
            QFile in(*source);
            QSaveFile out(to);
            bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
            while (ok && !in.atEnd()) {
                const QByteArray chunk = in.read(1 << 20);
                ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
            }
            ok = ok && in.error() == QFileDevice::NoError && out.commit();
            if (!ok)
                failure = out.errorString().isEmpty() ? in.errorString() : out.errorString();
        }
        QMetaObject::invokeMethod(
            target.data(),
            [=] {
                if (target && !failure.isEmpty())
                    target->actionError = QStringLiteral("파일을 내보내지 못했어요. ") + failure;
            },
            Qt::QueuedConnection);
    });
}

void AppModelCanvasOperations::deleteCanvasFileData(const CanvasFile &file, const QUuid &noteID)
{
    AppModel &m = model();
    std::optional<QString> removable;
    bool folder = false;
    if (!file.linkPath) {
        removable = CanvasFileLocation::folder(noteID, m.dataDirectory);
        folder = true;
    } else {
        QStringList converted = convertedFileNotes(*m.preferences, convertedFileNotesKey);
        if (converted.removeAll(uuidText(noteID)) > 0) {
            setConvertedFileNotes(*m.preferences, convertedFileNotesKey, converted);
            removable = CanvasFileLocation::resolvedPath(file, m.dataDirectory);
        }
    }
    if (!removable)
        return;
    const QString path = *removable;
    background([path, folder] {
        if (folder)
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    });
}

std::set<QUuid> AppModelCanvasOperations::videoFileNoteIDs()
{
    const AppModel &m = model();
    if (m_videoFileNoteIDs && m_videoFileNoteIDs->first == m.browserNotesRevision)
        return m_videoFileNoteIDs->second;
    std::set<QUuid> ids;
    for (const auto &n : m.notes()) {
        if (n.isVideoFile())
            ids.insert(n.id);
    }
    m_videoFileNoteIDs = std::pair{m.browserNotesRevision, ids};
    return ids;
}

} // namespace vossel
