// The TCX writer over generated stores: every document it writes is well-formed and passes
// the TCX v2 schema, and it refuses a log past a watch's bounds, and only such a log.
#include "FuzzSupport.h"

#include "export/tcx/TcxWriter.h"
#include "store/StoreRule.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

using namespace lanewise;

namespace {

void quiet(void*, const char*, ...) {}

// Parsed once, when the first document gets this far, and then shared by every later input of the
// process, so it is never freed. The silent error handler set here is libxml2's global one and
// stays in force afterwards.
xmlSchemaPtr schema() {
    static xmlSchemaPtr loaded = [] {
        xmlSetGenericErrorFunc(nullptr, quiet);
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(LANEWISE_TCX_SCHEMA);
        xmlSchemaPtr s = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        // Stopping here reports an unreadable schema as such, before any document can be judged
        // against a null one.
        if (!s) {
            fuzz::fail("the TCX schema cannot be read: " LANEWISE_TCX_SCHEMA);
        }
        return s;
    }();
    return loaded;
}

bool schemaAccepts(const QByteArray& document) {
    // The name serves only as the document's address in messages; no such file is opened.
    // XML_PARSE_NONET keeps the parser off the network.
    xmlDocPtr doc = xmlReadMemory(document.constData(), static_cast<int>(document.size()),
                                  "export.tcx", nullptr, XML_PARSE_NONET);
    if (!doc) {
        return false;
    }
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema());
    const int errors = xmlSchemaValidateDoc(context, doc);
    xmlSchemaFreeValidCtxt(context);
    xmlFreeDoc(doc);
    // Only 0 means valid: libxml2 gives a positive code for an invalid document and -1 for an
    // internal error, and both count as a refusal.
    return errors == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const Store store = fuzz::generatedStore(input);
    // Drawn once, after the store, so all logs of one input share a style and a unit. Reordering
    // the draws would change what saved inputs mean.
    const tcx::Style style = input.ConsumeBool() ? tcx::Style::AllLogs : tcx::Style::SelectedLog;
    const bool metric = input.ConsumeBool();
    store.forEachLog([&](const LogPlace& place, const Log& log) {
        tcx::Request request;
        request.log = &log;
        request.date = tcx::placeDate(place.year, place.dayOfYear);
        request.style = style;
        request.metric = metric;
        request.version = tcx::programVersion();
        const tcx::Document document = tcx::write(request);
        // Refused past a watch's bounds as the store's rule draws them, and only there.
        if ((document.status == tcx::Status::BeyondWatch && storerule::withinWatch(log)) ||
            (document.ok() && !storerule::withinWatch(log))) {
            fuzz::fail("the TCX writer and the store's rule differ on a watch's bounds");
        }
        if (!document.ok()) {
            return;
        }
        // This comes before the schema check because schemaAccepts() also returns false for text
        // that does not parse, and the failure would then blame the schema.
        if (!fuzz::wellFormed(document.text)) {
            fuzz::fail("a TCX document is not well-formed", document.text);
        }
        if (!schemaAccepts(document.text)) {
            fuzz::fail("the TCX schema refuses a document", document.text);
        }
    });
    return 0;
}
