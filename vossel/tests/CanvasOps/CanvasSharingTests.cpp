#include "VosselCore/Note/NoteImageLimits.h"
#include "vossel/tests/App/AppModelFixture.h"

#include <QBuffer>
#include <QImage>

using namespace vossel;
using namespace vossel::testing;

namespace {

QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What a canvas shows of one memo, with the links and shelves told by titles, so that two
// canvases with different ids compare.
struct CardView
{
    QString title, body;
    NoteColor color;
    std::vector<QString> tags;
    std::optional<NoteCanvasPosition> position;
    std::optional<double> width, height;
    std::vector<QByteArray> images;
    bool locked;
    std::optional<QString> author;
    friend bool operator==(const CardView &, const CardView &) = default;
};

} // namespace

class CanvasSharingTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            source = store.createCanvas().id;
            Note photo = memo(1, source, 1'700'000'000, QStringLiteral("바다 사진\n☐ 짐 싸기"));
            photo.color = NoteColor::sky;
            photo.tags = {QStringLiteral("여행"), QStringLiteral("바다")};
            photo.canvasPosition = NoteCanvasPosition{48, 96};
            photo.canvasWidth = 320;
            photo.canvasHeight = 200;
            const NoteImageAttachment image{idNumber(50), QStringLiteral("sea.png"), QStringLiteral("public.png"),
                                            4, 3, pngOf(4, 3).size()};
            store.stageImages({NoteImagePayload{image, pngOf(4, 3)}});
            photo.images = std::vector<NoteImageAttachment>{image};
            store.save(photo);
            Note book = memo(2, source, 1'700'000'100);
            book.title = QStringLiteral("어린 왕자");
            store.save(book);
            store.saveNoteBook(NoteBook{idNumber(2), QStringLiteral("생텍쥐페리"), QStringLiteral("어린 왕자"), 120,
                                        std::nullopt, std::nullopt, QStringLiteral("사막의 이야기"),
                                        QByteArray("cover"), std::nullopt, std::nullopt, Date{1'700'000'200}});
            Note secure = memo(3, source, 1'700'000'300);
            store.save(secure);
            store.setCanvasNoteLocked(idNumber(1), true);
            const auto shelf = store.createCanvasBookshelf(source, QStringLiteral("읽은 책"), 500, 40, idNumber(2));
            store.setCanvasBookshelfPinned(shelf.id, true);
            store.saveConnection(NoteConnection{idNumber(1), idNumber(2), ConnectionKind::manual,
                                                QStringLiteral("직접"), 1, false});
            store.saveConnection(NoteConnection{idNumber(1), idNumber(3), ConnectionKind::keyword,
                                                QStringLiteral("바다"), 0.5, false});
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->noteBooks = model->store->noteBooks();
    }

    std::vector<CardView> cardsOf(const QUuid &canvasID)
    {
        std::vector<CardView> views;
        for (const auto &n : model->notes()) {
            if (n.canvasID != canvasID)
                continue;
            CardView v{n.title, n.body, n.color, n.tags, n.canvasPosition, n.canvasWidth, n.canvasHeight, {},
                       model->lockedCardIDs().contains(n.id), std::nullopt};
            for (const auto &image : n.images.value_or(std::vector<NoteImageAttachment>{}))
                v.images.push_back(model->store->imageData(image.id).value_or(QByteArray()));
            if (const auto book = model->noteBooks().find(n.id); book != model->noteBooks().end())
                v.author = book->second.author;
            views.push_back(std::move(v));
        }
        std::sort(views.begin(), views.end(), [](const auto &a, const auto &b) { return a.title < b.title; });
        return views;
    }

    // Shelves and manual links by memo titles.
    std::pair<std::vector<std::tuple<QString, double, double, bool, std::vector<QString>>>,
              std::set<std::pair<QString, QString>>>
    structureOf(const QUuid &canvasID)
    {
        const auto title = [&](const QUuid &id) { return model->note(id)->title; };
        std::vector<std::tuple<QString, double, double, bool, std::vector<QString>>> shelves;
        for (const auto &s : model->store->canvasBookshelves()) {
            if (s.canvasID != canvasID)
                continue;
            std::vector<QString> titles;
            for (const auto &id : s.noteIDs)
                titles.push_back(title(id));
            shelves.emplace_back(s.name, s.x, s.y, s.isPinned, titles);
        }
        std::set<std::pair<QString, QString>> links;
        for (const auto &[id, list] : model->connections()) {
            const auto note = model->note(id);
            if (!note || note->canvasID != canvasID)
                continue;
            for (const auto &c : list) {
                if (c.kind == ConnectionKind::manual && !c.isHidden)
                    links.insert(std::minmax(title(c.sourceID), title(c.targetID)));
            }
        }
        return {shelves, links};
    }

    QUuid source;
    std::unique_ptr<AppModel> model;
};

TEST_F(CanvasSharingTest, ASharedCanvasComesBackEqual)
{
    const auto exported = model->canvasShareExport(source);
    EXPECT_EQ(exported.skipped, 0);
    const CanvasSharePackage decoded = CanvasSharePackage::decode(exported.package.encoded());
    EXPECT_EQ(decoded.links.size(), 1u) << "keyword links stay at home";

    const auto imported = model->importSharedCanvas(decoded);
    ASSERT_TRUE(imported);
    EXPECT_NE(*imported, source);
    EXPECT_EQ(model->selectedCanvasID(), *imported);
    EXPECT_EQ(model->actionError(), std::nullopt);

    const auto before = cardsOf(source);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(cardsOf(*imported), before);
    EXPECT_EQ(structureOf(*imported), structureOf(source));
    EXPECT_EQ(std::get<4>(structureOf(source).first.at(0)), std::vector<QString>{QStringLiteral("어린 왕자")});
    const auto first = std::find_if(model->notes().begin(), model->notes().end(), [&](const Note &n) {
        return n.canvasID == *imported && n.title == QStringLiteral("memo 1");
    });
    ASSERT_NE(first, model->notes().end());
    EXPECT_EQ(first->checklist.value_or(std::vector<NoteChecklistItem>{}).size(), 1u);
}

TEST_F(CanvasSharingTest, ImportRepairsWhatTheStoreWouldRefuse)
{
    struct Case
    {
        const char *title;
        std::optional<double> x, y, width, height;
        std::optional<NoteCanvasPosition> position;
        std::optional<double> storedWidth, storedHeight;
    };
    const std::vector<Case> cases = {
        {"x without y", 120, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"left of the canvas", -5, 40, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"right of the canvas", 100001, 40, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"largest size", 100, 40, 960, 4000, NoteCanvasPosition{100, 40}, 960, 4000},
        {"smallest size", 400, 40, 240, 120, NoteCanvasPosition{400, 40}, 240, 120},
        {"sizes just outside", 700, 40, 239.9, 4001, NoteCanvasPosition{700, 40}, std::nullopt, std::nullopt},
    };
    std::vector<CanvasSharePackage::Card> cards;
    for (const auto &c : cases) {
        CanvasSharePackage::Card card;
        card.ref = std::int64_t(cards.size()) + 1;
        card.title = QString::fromUtf8(c.title);
        card.color = cards.empty() ? QStringLiteral("Paper") : QStringLiteral("teal");
        card.x = c.x;
        card.y = c.y;
        card.width = c.width;
        card.height = c.height;
        cards.push_back(card);
    }
    CanvasSharePackage package(QString(), Date::now(), cards, {}, {{QStringLiteral("   "), 10, 10, false, {2}}},
                               {{1, 1}});
    const auto imported = model->importSharedCanvas(package);
    ASSERT_TRUE(imported);
    EXPECT_EQ(model->canvases().back().name, QStringLiteral("공유받은 캔버스"));
    for (const auto &c : cases) {
        const auto n = std::find_if(model->notes().begin(), model->notes().end(), [&](const Note &n) {
            return n.canvasID == *imported && n.title == QString::fromUtf8(c.title);
        });
        ASSERT_NE(n, model->notes().end()) << c.title;
        EXPECT_EQ(n->color, NoteColor::paper) << c.title;
        EXPECT_EQ(n->canvasPosition, c.position) << c.title;
        EXPECT_EQ(n->canvasWidth, c.storedWidth) << c.title;
        EXPECT_EQ(n->canvasHeight, c.storedHeight) << c.title;
    }
    const auto shelves = structureOf(*imported).first;
    ASSERT_EQ(shelves.size(), 1u);
    EXPECT_EQ(std::get<0>(shelves[0]), QStringLiteral("책장"));
}

TEST_F(CanvasSharingTest, ExportLeavesOutCardsThePackageCannotCarry)
{
    model->changeNotes([](std::vector<Note> &notes) {
        for (auto &n : notes) {
            if (n.id == idNumber(3))
                n.file = CanvasFile{idNumber(3), QStringLiteral("a.zip"), QStringLiteral("public.zip-archive"), 10};
        }
    });
    EXPECT_EQ(model->canvasShareExport(source).skipped, 1);
    EXPECT_THROW(model->canvasShareExport(idNumber(999)), CanvasShareError);
}
