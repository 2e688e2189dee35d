// JSON forms that arrive from outside (sync peers, the mobile inbox, AI answers, daily
// readings, secure-card envelopes): a form either decodes or throws one of our errors, and
// a decoded form written out decodes to a value that writes the same text again.

#include "fuzz/FuzzInput.h"

#include "VosselCore/Base/Json.h"
#include "VosselCore/Daily/DailyReading.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/MobileNoteSnapshot.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteAnalysis.h"
#include "VosselCore/Note/NoteChecklistDocument.h"
#include "VosselCore/Note/NoteConnection.h"
#include "VosselCore/Note/NoteTagPolicy.h"
#include "VosselCore/SecureCard/SecureCardEnvelope.h"

using namespace vossel;

namespace {

template<typename Form>
void decodeAndRewrite(const QJsonObject &object)
{
    QByteArray written;
    try {
        written = Form::fromJson(object).toJson().serialize();
    } catch (const VosselError &) {
        return; // refused (or a value that cannot be written): nothing else to check
    }
    const Form again = Form::fromJson(json::parseObject(written));
    fuzz::check(again.toJson().serialize() == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    QJsonObject object;
    try {
        object = json::parseObject(fuzz::bytes(data + 1, size - 1));
    } catch (const JsonError &) {
        return 0;
    }
    // The first byte picks the form, so that each seed aims at one.
    switch (data[0] % 9) {
    case 0: decodeAndRewrite<Note>(object); break;
    case 1: decodeAndRewrite<MobileNoteSnapshot>(object); break;
    case 2: decodeAndRewrite<NoteAnalysis>(object); break;
    case 3: decodeAndRewrite<MemoCanvas>(object); break;
    case 4: decodeAndRewrite<NoteConnection>(object); break;
    case 5: decodeAndRewrite<DailyReading>(object); break;
    case 6: decodeAndRewrite<SecureCardEnvelope>(object); break;
    case 7: decodeAndRewrite<NoteTagPolicy>(object); break;
    case 8: decodeAndRewrite<NoteChecklistDocument>(object); break;
    }
    return 0;
}
