#include "vossel/CanvasControls/CanvasCardContextMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

// The menu as text: one entry per item, "-" for a separator, "(off)" for a disabled item,
// "(on)" for a checked one, and a submenu's items in brackets after its title.
QStringList describe(const QMenu *menu)
{
    QStringList out;
    for (const QAction *item : menu->actions()) {
        if (item->isSeparator()) {
            out << QStringLiteral("-");
            continue;
        }
        QString text = item->text();
        if (!item->isEnabled())
            text += QStringLiteral(" (off)");
        if (item->isChecked())
            text += QStringLiteral(" (on)");
        if (item->menu())
            text += QStringLiteral(" [") + describe(item->menu()).join(QStringLiteral(" | ")) + QStringLiteral("]");
        out << text;
    }
    return out;
}

QAction *findItem(const QMenu *menu, const QString &title)
{
    for (QAction *item : menu->actions()) {
        if (item->text() == title && !item->menu())
            return item;
        if (item->menu())
            if (QAction *inner = findItem(item->menu(), title))
                return inner;
    }
    return nullptr;
}

struct Calls
{
    QStringList log;
};

class CardMenuTest : public ::testing::Test
{
protected:
    QUuid note = QUuid::createUuid();
    QUuid otherCanvas = QUuid::createUuid();
    QUuid generalArchive = QUuid::createUuid();
    Calls calls;

    // A plain text memo on the main canvas, with the callbacks the main canvas supplies.
    CanvasCardContextMenuActions plainMemo()
    {
        CanvasCardContextMenuActions a;
        a.canWrite = true;
        a.moveDestinations = {{otherCanvas, QStringLiteral("여행")}};
        a.archiveFolders = {{generalArchive, QStringLiteral("보관함")}};
        a.fileOpenerName = [](const QUuid &) { return std::optional<QString>(); };
        a.exportAttachment = [this](const QUuid &) { calls.log << "export"; };
        a.fileShelf = [](const QUuid &) { return std::optional<CanvasFileShelf>(); };
        a.storeFile = [this](const QUuid &) { calls.log << "store"; };
        a.moveFileToICloudDrive = [this](const QUuid &) { calls.log << "cloud"; };
        a.revealFile = [this](const QUuid &) { calls.log << "reveal"; };
        a.fileConversions = [](const QUuid &) { return std::vector<CanvasFileConversion>{}; };
        a.convertFile = [this](const QUuid &, const CanvasFileConversion &) { calls.log << "convert"; };
        a.edit = [this](const QUuid &) { calls.log << "edit"; };
        a.isSecureCard = [](const QUuid &) { return false; };
        a.secureCardSettings = [this](const QUuid &) { calls.log << "settings"; };
        a.canConvertToSecureCard = [](const QUuid &) { return true; };
        a.convertToSecureCard = [this](const QUuid &) { calls.log << "secure"; };
        a.hidesMemoWindow = [](const QUuid &) { return false; };
        a.isLocked = [](const QUuid &) { return false; };
        a.setLocked = [this](const QUuid &, bool locked) { calls.log << (locked ? "lock" : "unlock"); };
        a.open = [this](const QUuid &) { calls.log << "open"; };
        a.copyImage = [this](const QUuid &) { calls.log << "copyImage"; };
        a.openOriginalImage = [this](const QUuid &) { calls.log << "original"; };
        a.openPDF = [this](const QUuid &) { calls.log << "openPDF"; };
        a.isPlayable = [](const QUuid &) { return false; };
        a.isPlaying = [](const QUuid &) { return false; };
        a.play = [this](const QUuid &) { calls.log << "play"; };
        a.opensInPreview = [](const QUuid &) { return false; };
        a.openInPreview = [this](const QUuid &) { calls.log << "preview"; };
        a.archive = [this](const QUuid &) { calls.log << "archive"; };
        a.move = [this](const QUuid &, const QUuid &to) { calls.log << "move " + to.toString(); };
        a.moveToNewCanvas = [this](const QUuid &) { calls.log << "newCanvas"; };
        a.merge = [this](const QUuid &) { calls.log << "merge"; };
        a.addToCalendar = [this](const QUuid &) { calls.log << "calendar"; };
        a.noteColor = [](const QUuid &) { return std::optional<NoteColor>(NoteColor::sky); };
        a.changeColor = [this](const QUuid &, NoteColor c) { calls.log << "color " + rawValue(c); };
        a.copyChecklist = [](const QUuid &) { return QString(); };
        a.isCardStack = [](const QUuid &) { return false; };
        a.hasLinkedMemos = [](const QUuid &) { return false; };
        a.toggleCardStack = [this](const QUuid &) { calls.log << "stack"; };
        a.copyNoteText = [](const QUuid &) { return QStringLiteral("장보기\n우유"); };
        a.archiveInto = [this](const QUuid &, const QUuid &f) { calls.log << "archiveInto " + f.toString(); };
        a.archiveIntoNewFolder = [this](const QUuid &) { calls.log << "newFolder"; };
        a.shelfOptions = [](const QUuid &) { return std::optional<std::vector<CanvasShelfOption>>(); };
        a.shelve = [this](const QUuid &, const std::optional<QUuid> &s) {
            calls.log << (s ? "shelve " + s->toString() : QStringLiteral("shelve new"));
        };
        a.deleteSecureCard = [this](const QUuid &) { calls.log << "deleteSecure"; };
        return a;
    }

    QStringList menuFor(const CanvasCardContextMenuActions &a)
    {
        CanvasCardContextMenu menu(note, a);
        return describe(&menu);
    }
};

const QString colours = QStringLiteral("종이 | 버터 | 세이지 | 하늘 (on) | 장미 | 라벤더 | 살구 | 민트");

TEST_F(CardMenuTest, PlainMemoOnTheMainCanvasListsItsItemsInOrder)
{
    const QStringList expected = {
        "메모 편집하기",
        "메모 창 열기",
        "연결된 메모 겹치기 (off)",
        "-",
        "메모 복사",
        "-",
        "메모 색상 [" + colours + "]",
        "메모 카드 위치 고정",
        "-",
        "다른 노트와 합치기…",
        "다른 캔버스로 이동 [캔버스 만들기… | - | 여행]",
        "보관함으로 이동 [보관함 만들기… | - | 보관함]",
        "-",
        "캘린더에 일정 추가",
        "보안 카드로 만들기…",
    };
    EXPECT_EQ(menuFor(plainMemo()), expected);

    // Kept for looking at the menu as drawn.
    CanvasCardContextMenu menu(note, plainMemo());
    const QString folder = QDir::current().filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    menu.grab().save(folder + QStringLiteral("/card-context-menu.png"));
}

TEST_F(CardMenuTest, ClosedStoreDisablesChangesButKeepsOpenCopyAndPin)
{
    CanvasCardContextMenuActions a = plainMemo();
    a.canWrite = false;
    const QStringList expected = {
        "메모 편집하기 (off)",
        "메모 창 열기",
        "연결된 메모 겹치기 (off)",
        "-",
        "메모 복사",
        "-",
        "메모 색상 [종이 (off) | 버터 (off) | 세이지 (off) | 하늘 (off) (on) | 장미 (off) | 라벤더 (off) | 살구 (off) | 민트 (off)]",
        "메모 카드 위치 고정",
        "-",
        "다른 노트와 합치기… (off)",
        "다른 캔버스로 이동 [캔버스 만들기… (off) | - | 여행 (off)]",
        "보관함으로 이동 [보관함 만들기… (off) | - | 보관함 (off)]",
        "-",
        "캘린더에 일정 추가 (off)",
        "보안 카드로 만들기… (off)",
    };
    EXPECT_EQ(menuFor(a), expected);
}

struct MenuCase
{
    const char *name;
    std::function<void(CanvasCardContextMenuActions &, const QUuid &note)> setUp;
    QStringList expected;
};

TEST_F(CardMenuTest, CardKindsShowTheirOwnItems)
{
    const std::vector<MenuCase> cases = {
        {"secure card",
         [](CanvasCardContextMenuActions &a, const QUuid &) {
             a.isSecureCard = [](const QUuid &) { return true; };
             a.isPlayable = [](const QUuid &) { return true; };
         },
         {"보안 카드 열기", "보안 카드 설정", "연결된 메모 겹치기 (off)", "-", "메모 색상 [" + colours + "]",
          "메모 카드 위치 고정", "-", "다른 캔버스로 이동 [캔버스 만들기… | - | 여행]",
          "보관함으로 이동 [보관함 만들기… | - | 보관함]", "-", "보안 카드 삭제"}},
        {"file card with a known opener, stored in the data folder",
         [](CanvasCardContextMenuActions &a, const QUuid &note) {
             a.fileNoteIDs.insert(note);
             a.fileOpenerName = [](const QUuid &) { return std::optional<QString>(QStringLiteral("LibreOffice")); };
             a.fileShelf = [](const QUuid &) { return std::optional<CanvasFileShelf>(CanvasFileShelf::moveToICloudDrive); };
         },
         {"메모 편집하기", "연결된 메모 겹치기 (off)", "LibreOffice에서 열기", "-", "메모 색상 [" + colours + "]",
          "메모 카드 위치 고정", "-", "다른 캔버스로 이동 [캔버스 만들기… | - | 여행]",
          "보관함으로 이동 [보관함 만들기… | - | 보관함]", "-", "보안 카드로 만들기…", "클라우드로 옮기기",
          "파일 내보내기…"}},
        {"file card elsewhere, opener unknown",
         [](CanvasCardContextMenuActions &a, const QUuid &note) {
             a.fileNoteIDs.insert(note);
             a.fileShelf = [](const QUuid &) { return std::optional<CanvasFileShelf>(CanvasFileShelf::elsewhere); };
             a.convertToSecureCard = nullptr;
             a.exportAttachment = nullptr;
         },
         {"메모 편집하기", "연결된 메모 겹치기 (off)", "파일 관리자에서 보기", "-", "메모 색상 [" + colours + "]",
          "메모 카드 위치 고정", "-", "다른 캔버스로 이동 [캔버스 만들기… | - | 여행]",
          "보관함으로 이동 [보관함 만들기… | - | 보관함]", "-", "다른 기기에 있는 파일 (off)"}},
        {"image with preview",
         [](CanvasCardContextMenuActions &a, const QUuid &note) {
             a.imageNoteIDs.insert(note);
             a.opensInPreview = [](const QUuid &) { return true; };
         },
         {"미리보기로 열기", "-", "메모 편집하기", "메모 창 열기", "연결된 메모 겹치기 (off)", "-", "메모 복사",
          "이미지 복사", "-", "메모 색상 [" + colours + "]", "메모 카드 위치 고정", "-", "다른 노트와 합치기…",
          "다른 캔버스로 이동 [캔버스 만들기… | - | 여행]", "보관함으로 이동 [보관함 만들기… | - | 보관함]", "-",
          "캘린더에 일정 추가", "보안 카드로 만들기…"}},
        {"inbox with no canvas selected",
         [](CanvasCardContextMenuActions &a, const QUuid &) {
             a.sendToCanvas = [](const QUuid &) {};
             a.sendToCanvasName = [] { return std::optional<QString>(); };
             a.setLocked = nullptr;
             a.merge = nullptr;
             a.moveToNewCanvas = nullptr;
             a.archiveIntoNewFolder = nullptr;
             a.moveDestinations.clear();
         },
         {"캔버스로 바로 보내기 (off)", "-", "메모 편집하기", "메모 창 열기", "연결된 메모 겹치기 (off)", "-",
          "메모 복사", "-", "메모 색상 [" + colours + "]", "-", "보관함으로 이동", "-", "캘린더에 일정 추가",
          "보안 카드로 만들기…"}},
        {"inbox with a canvas selected",
         [](CanvasCardContextMenuActions &a, const QUuid &) {
             a.sendToCanvas = [](const QUuid &) {};
             a.sendToCanvasName = [] { return std::optional<QString>(QStringLiteral("여행")); };
             a.toggleCardStack = nullptr;
             a.changeColor = nullptr;
             a.setLocked = nullptr;
             a.addToCalendar = nullptr;
             a.convertToSecureCard = nullptr;
         },
         {"‘여행’ 캔버스로 바로 보내기", "-", "메모 편집하기", "메모 창 열기", "-", "메모 복사", "-",
          "다른 노트와 합치기…", "다른 캔버스로 이동 [캔버스 만들기… | - | 여행]",
          "보관함으로 이동 [보관함 만들기… | - | 보관함]", "-"}},
        {"archive folders, a stack head and a locked card",
         [](CanvasCardContextMenuActions &a, const QUuid &) {
             a.archiveFolders.emplace_back(QUuid::createUuid(), QStringLiteral("2025년"));
             a.archiveIntoNewFolder = nullptr;
             a.moveDestinations.clear();
             a.isCardStack = [](const QUuid &) { return true; };
             a.isLocked = [](const QUuid &) { return true; };
             a.noteColor = nullptr;
         },
         {"메모 편집하기", "메모 창 열기", "겹친 메모 펼치기", "-", "메모 복사", "-",
          "메모 색상 [종이 | 버터 | 세이지 | 하늘 | 장미 | 라벤더 | 살구 | 민트]", "메모 카드 위치 고정 (on)", "-",
          "다른 노트와 합치기…", "다른 캔버스로 이동 [캔버스 만들기…]", "보관함으로 이동 [보관함 | 2025년]", "-",
          "캘린더에 일정 추가", "보안 카드로 만들기…"}},
        {"playing video with a checklist, shelf options",
         [](CanvasCardContextMenuActions &a, const QUuid &) {
             a.isPlayable = [](const QUuid &) { return true; };
             a.isPlaying = [](const QUuid &) { return true; };
             a.copyChecklist = [](const QUuid &) { return QStringLiteral("- 우유"); };
             a.shelfOptions = [](const QUuid &) {
                 return std::optional<std::vector<CanvasShelfOption>>(
                     std::vector<CanvasShelfOption>{{QUuid::createUuid(), QStringLiteral("소설"), true}});
             };
             a.hidesMemoWindow = [](const QUuid &) { return true; };
         },
         {"멈추기", "-", "메모 편집하기", "연결된 메모 겹치기 (off)", "-", "메모 복사", "해야할 일 복사", "-",
          "메모 색상 [" + colours + "]", "메모 카드 위치 고정", "-", "다른 노트와 합치기…",
          "다른 캔버스로 이동 [캔버스 만들기… | - | 여행]", "책장에 꽂기 [새로운 책장에 꽂기 | - | 소설 (가득 참)]",
          "보관함으로 이동 [보관함 만들기… | - | 보관함]", "-", "캘린더에 일정 추가", "보안 카드로 만들기…"}},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasCardContextMenuActions a = plainMemo();
        c.setUp(a, note);
        EXPECT_EQ(menuFor(a), c.expected);
    }
}

TEST_F(CardMenuTest, ItemsCallBackWithTheirMemoAndData)
{
    CanvasCardContextMenuActions a = plainMemo();
    const QUuid fullShelf = QUuid::createUuid();
    const QUuid freeShelf = QUuid::createUuid();
    a.shelfOptions = [=](const QUuid &) {
        return std::optional<std::vector<CanvasShelfOption>>(std::vector<CanvasShelfOption>{
            {fullShelf, QStringLiteral("소설"), true}, {freeShelf, QStringLiteral("시집"), false}});
    };
    QStringList alerts;
    a.showFullShelfAlert = [&](const CanvasShelfOption &o) { alerts << o.name; };
    CanvasCardContextMenu menu(note, a);
    findItem(&menu, "살구")->trigger();
    findItem(&menu, "여행")->trigger();
    findItem(&menu, "보관함")->trigger();
    findItem(&menu, "메모 카드 위치 고정")->trigger();
    findItem(&menu, "소설 (가득 참)")->trigger();
    findItem(&menu, "시집")->trigger();
    findItem(&menu, "새로운 책장에 꽂기")->trigger();
    const QStringList expected = {"color peach", "move " + otherCanvas.toString(),
                                  "archiveInto " + generalArchive.toString(), "lock",
                                  "shelve " + freeShelf.toString(), "shelve new"};
    EXPECT_EQ(calls.log, expected);
    EXPECT_EQ(alerts, QStringList{"소설"});
}

TEST_F(CardMenuTest, WrongItemDataDoesNothing)
{
    CanvasCardContextMenu menu(note, plainMemo());
    QAction *colour = findItem(&menu, "살구");
    colour->setData(QStringLiteral("gold"));
    colour->trigger();
    QAction *move = findItem(&menu, "여행");
    move->setData(QStringLiteral("not an id"));
    move->trigger();
    EXPECT_TRUE(calls.log.isEmpty());
}

TEST_F(CardMenuTest, CopyPutsNonEmptyTextOnTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    CanvasCardContextMenuActions a = plainMemo();
    CanvasCardContextMenu menu(note, a);
    findItem(&menu, "메모 복사")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "장보기\n우유");
}

TEST_F(CardMenuTest, SecureDeleteRechecksAtTheClick)
{
    CanvasCardContextMenuActions a = plainMemo();
    auto secure = std::make_shared<bool>(true);
    a.isSecureCard = [secure](const QUuid &) { return *secure; };
    CanvasCardContextMenu menu(note, a);
    QAction *remove = findItem(&menu, "보안 카드 삭제");
    ASSERT_NE(remove, nullptr);
    *secure = false;
    remove->trigger();
    EXPECT_TRUE(calls.log.isEmpty());
    *secure = true;
    remove->trigger();
    EXPECT_EQ(calls.log, QStringList{"deleteSecure"});
}

TEST_F(CardMenuTest, FileConversionsCarryTheirKind)
{
    CanvasCardContextMenuActions a = plainMemo();
    a.fileNoteIDs.insert(note);
    const std::vector<CanvasFileConversion> offers = CanvasFileConversion::conversions(UTType::png());
    ASSERT_FALSE(offers.empty());
    a.fileConversions = [offers](const QUuid &) { return offers; };
    std::optional<CanvasFileConversion> chosen;
    a.convertFile = [&](const QUuid &, const CanvasFileConversion &c) { chosen = c; };
    CanvasCardContextMenu menu(note, a);
    QAction *item = findItem(&menu, offers.back().title());
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, offers.back());
}

} // namespace
