// The workout document over generated stores, in each style that needs no window: every
// document is well-formed XML.
#include "FuzzSupport.h"

#include "export/workout/WorkoutDocument.h"

using namespace lanewise;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const Store store = fuzz::generatedStore(input);
    const workout::WorkoutStyle style = input.PickValueInArray(
        {workout::WorkoutStyle::AfterDownload, workout::WorkoutStyle::AllLogs,
         workout::WorkoutStyle::EarlierFile});
    UserFileFields user;
    // Only the number is set; the other fields keep their defaults, and the same user serves every
    // log, whoever swam it.
    user.UserNumber = 1;
    const bool metric = input.ConsumeBool();
    store.forEachLog([&](const LogPlace& place, const Log&) {
        const std::optional<workout::WorkoutDocument> document =
            workout::workoutDocument(store, place, user, metric, style);
        // A log without a document is no failure. The return leaves only the lambda, so the walk
        // goes on to the next log.
        if (!document) {
            return;
        }
        // The marker is a text of its own, so it is checked apart from the document: a fault in
        // either one ends the run with that text as evidence.
        for (const QString& text : {document->text, document->marker}) {
            if (!fuzz::wellFormed(text.toUtf8())) {
                fuzz::fail("a workout document is not well-formed", text.toUtf8());
            }
        }
    });
    return 0;
}
