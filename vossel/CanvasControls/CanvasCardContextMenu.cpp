#include "vossel/CanvasControls/CanvasCardContextMenu.h"

#include "theme/Skin/NoteColorTheme.h"
#include "VosselCore/Base/RawEnum.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>

namespace vossel {

namespace {

bool answers(const std::function<bool(const QUuid &)> &f, const QUuid &id)
{
    return f && f(id);
}

void putOnClipboard(const QString &text)
{
    if (text.isEmpty())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

CanvasCardContextMenu::CanvasCardContextMenu(const QUuid &noteID, CanvasCardContextMenuActions actions,
                                             QWidget *parent)
    : QMenu(parent), m_noteID(noteID), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("cardContextMenu"));
    setTitle(QString());
    assemble();
}

QAction *CanvasCardContextMenu::addItem(QMenu *menu, const QString &title, void (CanvasCardContextMenu::*action)(),
                                        bool enabled)
{
    QAction *item = menu->addAction(title);
    item->setEnabled(enabled);
    connect(item, &QAction::triggered, this, [this, action] { (this->*action)(); });
    return item;
}

QAction *CanvasCardContextMenu::addDataItem(QMenu *menu, const QString &title,
                                            void (CanvasCardContextMenu::*action)(const QAction *),
                                            const QVariant &data, bool enabled)
{
    QAction *item = menu->addAction(title);
    item->setEnabled(enabled);
    item->setData(data);
    connect(item, &QAction::triggered, this, [this, action, item] { (this->*action)(item); });
    return item;
}

QMenu *CanvasCardContextMenu::addSubmenu(const QString &title)
{
    QMenu *sub = addMenu(title);
    sub->setTitle(title);
    return sub;
}

void CanvasCardContextMenu::separatorIfNeeded()
{
    const QList<QAction *> items = actions();
    if (!items.isEmpty() && !items.last()->isSeparator())
        addSeparator();
}

void CanvasCardContextMenu::assemble()
{
    const CanvasCardContextMenuActions &a = m_actions;
    const QUuid &id = m_noteID;
    const bool canWrite = a.canWrite;
    const bool secure = answers(a.isSecureCard, id);
    const bool isImage = a.imageNoteIDs.count(id) > 0;
    const bool isPDF = a.pdfNoteIDs.count(id) > 0;
    const bool isFile = a.fileNoteIDs.count(id) > 0;
    const bool attachment = isPDF || isFile;
    const bool preview = a.openInPreview && answers(a.opensInPreview, id);

    // Playback and preview.
    if (!secure) {
        bool added = false;
        if (a.play && answers(a.isPlayable, id)) {
            addItem(this, answers(a.isPlaying, id) ? tr("멈추기") : tr("재생하기"), &CanvasCardContextMenu::play, true);
            added = true;
        }
        if (preview) {
            addItem(this, tr("미리보기로 열기"), &CanvasCardContextMenu::openInPreview, true);
            added = true;
        }
        if (added)
            addSeparator();
    }

    if (a.removeFromSchedule) {
        addItem(this, tr("일자 캔버스에서 빼기"), &CanvasCardContextMenu::removeFromSchedule, canWrite);
        addSeparator();
    }

    if (a.sendToCanvas) {
        std::optional<QString> target;
        if (a.sendToCanvasName)
            target = a.sendToCanvasName();
        const QString title = target ? QStringLiteral("‘") + *target + tr("’ 캔버스로 바로 보내기")
                                     : tr("캔버스로 바로 보내기");
        addItem(this, title, &CanvasCardContextMenu::sendToCanvas, canWrite && (!a.sendToCanvasName || target));
        addSeparator();
    }

    if (a.edit)
        addItem(this, secure ? tr("보안 카드 열기") : tr("메모 편집하기"), &CanvasCardContextMenu::editNote, canWrite);

    if (secure) {
        if (a.secureCardSettings)
            addItem(this, tr("보안 카드 설정"), &CanvasCardContextMenu::openSecureCardSettings, true);
    } else if (!attachment && !answers(a.hidesMemoWindow, id)) {
        addItem(this, tr("메모 창 열기"), &CanvasCardContextMenu::openNote, true);
    }

    if (a.toggleCardStack) {
        if (answers(a.isCardStack, id))
            addItem(this, tr("겹친 메모 펼치기"), &CanvasCardContextMenu::toggleCardStack, true);
        else
            addItem(this, tr("연결된 메모 겹치기"), &CanvasCardContextMenu::toggleCardStack,
                    answers(a.hasLinkedMemos, id));
    }

    if (isImage && !preview && a.openOriginalImage)
        addItem(this, tr("이미지 원본 보기"), &CanvasCardContextMenu::openOriginalImage, true);
    if (isPDF && !preview && a.openPDF)
        addItem(this, tr("PDF 미리보기로 열기"), &CanvasCardContextMenu::openPDF, true);
    if (isFile && a.openPDF) {
        std::optional<QString> opener;
        if (a.fileOpenerName)
            opener = a.fileOpenerName(id);
        addItem(this, opener ? *opener + tr("에서 열기") : tr("파일 관리자에서 보기"), &CanvasCardContextMenu::openPDF,
                true);
    }

    separatorIfNeeded();

    if (!secure) {
        if (!attachment && a.copyNoteText && !a.copyNoteText(id).isEmpty())
            addItem(this, tr("메모 복사"), &CanvasCardContextMenu::copyNoteText, true);
        if (a.copyChecklist && !a.copyChecklist(id).isEmpty())
            addItem(this, tr("해야할 일 복사"), &CanvasCardContextMenu::copyAllChecklist, true);
    }
    if (isImage && a.copyImage)
        addItem(this, tr("이미지 복사"), &CanvasCardContextMenu::copyImage, true);

    separatorIfNeeded();

    if (a.changeColor) {
        QMenu *colors = addSubmenu(tr("메모 색상"));
        const std::optional<NoteColor> current = a.noteColor ? a.noteColor(id) : std::nullopt;
        for (const NoteColor color : allCases<NoteColor>()) {
            QAction *item = addDataItem(colors, label(color), &CanvasCardContextMenu::changeNoteColor,
                                        rawValue(color), canWrite);
            item->setIcon(QIcon(QPixmap::fromImage(menuSwatch(color))));
            item->setCheckable(true);
            item->setChecked(current == color);
        }
    }

    if (a.setLocked) {
        QAction *item = addItem(this, tr("메모 카드 위치 고정"), &CanvasCardContextMenu::toggleLocked, true);
        item->setCheckable(true);
        item->setChecked(answers(a.isLocked, id));
    }

    separatorIfNeeded();

    if (!secure && a.merge && !isFile)
        addItem(this, tr("다른 노트와 합치기…"), &CanvasCardContextMenu::mergeNote, canWrite);

    if (!a.moveDestinations.empty() || a.moveToNewCanvas) {
        QMenu *move = addSubmenu(tr("다른 캔버스로 이동"));
        if (a.moveToNewCanvas) {
            addItem(move, tr("캔버스 만들기…"), &CanvasCardContextMenu::moveToNewCanvas, canWrite);
            if (!a.moveDestinations.empty())
                move->addSeparator();
        }
        for (const auto &[canvasID, name] : a.moveDestinations)
            addDataItem(move, name, &CanvasCardContextMenu::moveNote, QVariant::fromValue(canvasID), canWrite);
    }

    if (a.shelve && a.shelfOptions) {
        if (const auto options = a.shelfOptions(id))
            addShelfItem(*options);
    }

    if (a.archiveInto && (a.archiveFolders.size() > 1 || (a.archiveFolders.size() == 1 && a.archiveIntoNewFolder))) {
        QMenu *archive = addSubmenu(tr("보관함으로 이동"));
        if (a.archiveIntoNewFolder) {
            addItem(archive, tr("보관함 만들기…"), &CanvasCardContextMenu::archiveIntoNewFolder, canWrite);
            archive->addSeparator();
        }
        for (const auto &[folderID, name] : a.archiveFolders)
            addDataItem(archive, name, &CanvasCardContextMenu::archiveNoteInto, QVariant::fromValue(folderID), canWrite);
    } else {
        addItem(this, tr("보관함으로 이동"), &CanvasCardContextMenu::archiveNote, canWrite);
    }

    separatorIfNeeded();

    if (secure) {
        if (a.deleteSecureCard)
            addItem(this, tr("보안 카드 삭제"), &CanvasCardContextMenu::deleteSecureCard, canWrite);
        return;
    }

    if (!attachment && a.addToCalendar)
        addItem(this, tr("캘린더에 일정 추가"), &CanvasCardContextMenu::addNoteToCalendar, canWrite);
    if (a.convertToSecureCard)
        addItem(this, tr("보안 카드로 만들기…"), &CanvasCardContextMenu::convertToSecureCard,
                canWrite && answers(a.canConvertToSecureCard, id));
    if (isFile && a.fileShelf) {
        if (const auto shelf = a.fileShelf(id)) {
            switch (*shelf) {
            case CanvasFileShelf::elsewhere:
                addItem(this, tr("다른 기기에 있는 파일"), &CanvasCardContextMenu::revealFile, false);
                break;
            case CanvasFileShelf::reveal:
                addItem(this, tr("파일 관리자로 보기"), &CanvasCardContextMenu::revealFile, true);
                break;
            case CanvasFileShelf::moveToICloudDrive:
                addItem(this, tr("클라우드로 옮기기"), &CanvasCardContextMenu::moveFileToICloudDrive, canWrite);
                break;
            case CanvasFileShelf::store:
                addItem(this, tr("저장소에 저장"), &CanvasCardContextMenu::storeFile, canWrite);
                break;
            }
        }
    }
    if (attachment && a.exportAttachment)
        addItem(this, tr("파일 내보내기…"), &CanvasCardContextMenu::exportAttachment, true);
    if (a.convertFile && a.fileConversions) {
        const std::vector<CanvasFileConversion> conversions = a.fileConversions(id);
        if (!conversions.empty()) {
            QMenu *convert = addSubmenu(tr("파일 변환"));
            for (const CanvasFileConversion &c : conversions)
                addDataItem(convert, c.title(), &CanvasCardContextMenu::convertFile,
                            QVariant::fromValue(ConversionBox(c)), canWrite);
        }
    }
}

void CanvasCardContextMenu::addShelfItem(const std::vector<CanvasShelfOption> &options)
{
    const QString title = tr("책장에 꽂기");
    if (options.empty()) {
        addDataItem(this, title, &CanvasCardContextMenu::shelveNote, QVariant(), m_actions.canWrite);
        return;
    }
    QMenu *shelves = addSubmenu(title);
    addDataItem(shelves, tr("새로운 책장에 꽂기"), &CanvasCardContextMenu::shelveNote, QVariant(), m_actions.canWrite);
    shelves->addSeparator();
    for (const CanvasShelfOption &option : options)
        addDataItem(shelves, option.isFull ? option.name + tr(" (가득 참)") : option.name,
                    &CanvasCardContextMenu::shelveNote, QVariant::fromValue(option.id), m_actions.canWrite);
}

void CanvasCardContextMenu::callWithID(const std::function<void(const QUuid &)> &f) const
{
    if (f)
        f(m_noteID);
}

void CanvasCardContextMenu::openNote() { callWithID(m_actions.open); }
void CanvasCardContextMenu::editNote() { callWithID(m_actions.edit); }
void CanvasCardContextMenu::openSecureCardSettings() { callWithID(m_actions.secureCardSettings); }
void CanvasCardContextMenu::convertToSecureCard() { callWithID(m_actions.convertToSecureCard); }
void CanvasCardContextMenu::toggleCardStack() { callWithID(m_actions.toggleCardStack); }
void CanvasCardContextMenu::copyImage() { callWithID(m_actions.copyImage); }
void CanvasCardContextMenu::openOriginalImage() { callWithID(m_actions.openOriginalImage); }
void CanvasCardContextMenu::openPDF() { callWithID(m_actions.openPDF); }
void CanvasCardContextMenu::play() { callWithID(m_actions.play); }
void CanvasCardContextMenu::openInPreview() { callWithID(m_actions.openInPreview); }
void CanvasCardContextMenu::archiveNote() { callWithID(m_actions.archive); }
void CanvasCardContextMenu::moveToNewCanvas() { callWithID(m_actions.moveToNewCanvas); }
void CanvasCardContextMenu::archiveIntoNewFolder() { callWithID(m_actions.archiveIntoNewFolder); }
void CanvasCardContextMenu::sendToCanvas() { callWithID(m_actions.sendToCanvas); }
void CanvasCardContextMenu::removeFromSchedule() { callWithID(m_actions.removeFromSchedule); }
void CanvasCardContextMenu::exportAttachment() { callWithID(m_actions.exportAttachment); }
void CanvasCardContextMenu::storeFile() { callWithID(m_actions.storeFile); }
void CanvasCardContextMenu::moveFileToICloudDrive() { callWithID(m_actions.moveFileToICloudDrive); }
void CanvasCardContextMenu::revealFile() { callWithID(m_actions.revealFile); }
void CanvasCardContextMenu::mergeNote() { callWithID(m_actions.merge); }
void CanvasCardContextMenu::addNoteToCalendar() { callWithID(m_actions.addToCalendar); }

void CanvasCardContextMenu::toggleLocked()
{
    if (m_actions.setLocked)
        m_actions.setLocked(m_noteID, !answers(m_actions.isLocked, m_noteID));
}

void CanvasCardContextMenu::copyAllChecklist()
{
    if (m_actions.copyChecklist)
        putOnClipboard(m_actions.copyChecklist(m_noteID));
}

void CanvasCardContextMenu::copyNoteText()
{
    if (m_actions.copyNoteText)
        putOnClipboard(m_actions.copyNoteText(m_noteID));
}

void CanvasCardContextMenu::archiveNoteInto(const QAction *item)
{
    const QVariant data = item ? item->data() : QVariant();
    if (m_actions.archiveInto && data.metaType() == QMetaType::fromType<QUuid>())
        m_actions.archiveInto(m_noteID, data.value<QUuid>());
}

void CanvasCardContextMenu::moveNote(const QAction *item)
{
    const QVariant data = item ? item->data() : QVariant();
    if (m_actions.move && data.metaType() == QMetaType::fromType<QUuid>())
        m_actions.move(m_noteID, data.value<QUuid>());
}

void CanvasCardContextMenu::convertFile(const QAction *item)
{
    const QVariant data = item ? item->data() : QVariant();
    if (m_actions.convertFile && data.metaType() == QMetaType::fromType<ConversionBox>())
        m_actions.convertFile(m_noteID, static_cast<const ConversionBox *>(data.constData())->conversion);
}

void CanvasCardContextMenu::changeNoteColor(const QAction *item)
{
    const QVariant data = item ? item->data() : QVariant();
    if (!m_actions.changeColor || data.metaType() != QMetaType::fromType<QString>())
        return;
    if (const auto color = parseRawValue<NoteColor>(data.toString()))
        m_actions.changeColor(m_noteID, *color);
}

void CanvasCardContextMenu::deleteSecureCard()
{
    if (m_actions.canWrite && m_actions.deleteSecureCard && answers(m_actions.isSecureCard, m_noteID))
        m_actions.deleteSecureCard(m_noteID);
}

void CanvasCardContextMenu::shelveNote(const QAction *item)
{
    if (!m_actions.shelve)
        return;
    std::optional<QUuid> shelfID;
    const QVariant data = item ? item->data() : QVariant();
    if (data.metaType() == QMetaType::fromType<QUuid>())
        shelfID = data.value<QUuid>();
    if (shelfID) {
        std::vector<CanvasShelfOption> options;
        if (m_actions.shelfOptions)
            options = m_actions.shelfOptions(m_noteID).value_or(std::vector<CanvasShelfOption>{});
        for (const CanvasShelfOption &option : options) {
            if (option.id == *shelfID && option.isFull) {
                if (m_actions.showFullShelfAlert)
                    m_actions.showFullShelfAlert(option);
                return;
            }
        }
    }
    m_actions.shelve(m_noteID, shelfID);
}

} // namespace vossel
